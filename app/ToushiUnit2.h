#pragma once
// The prompt dialog of a capture: one number to type, OK or cancel. The capture sets its
// caption and texts, shows it modally and reads the number; OK closes the dialog only when
// the box holds a number, and says so under the box when it does not.
#include <optional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm4 : public QDialog {
public:
    explicit TForm4(QWidget* owner);

    // The number in Edit1 as the user types it (ParseUserNumber); a dialog that ended with
    // OK always has one.
    std::optional<double> Value() const;
    // A line under the box that helps with the answer; an empty hint shows none.
    void SetHint(const QString& hint);

    // OK closes the dialog only with a number in the box.
    void accept() override;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* HintLabel;     // the hint, under the box
    QLabel* MessageLabel;  // what is wrong with the typed text, under the hint
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // キャンセル

private:
    // The designed size, grown by a line for the hint and for the message that show.
    void Arrange();
};
