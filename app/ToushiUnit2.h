#pragma once
// The prompt dialog of a capture: one line of text to type, OK or cancel. The capture sets
// its caption and texts, shows it modally and reads Edit1; the dialog itself decides nothing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm4 : public QDialog {
public:
    explicit TForm4(QWidget* owner);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // キャンセル
};
