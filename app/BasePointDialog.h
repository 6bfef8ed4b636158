#pragma once
// The base-point dialog of a capture from a file: the point's x and y in the drawing's units,
// OK or cancel. As the prompt dialog, OK closes it only when both boxes hold a number, and
// says so under the boxes when one does not.
#include <optional>

#include <QDialog>

#include "scene/Scene.h"

class QLabel;
class QLineEdit;
class QPushButton;

class BasePointDialog : public QDialog {
public:
    explicit BasePointDialog(QWidget* owner);

    // The point typed (ParseUserNumber for each box, z 0); a dialog that ended with OK always
    // has one.
    std::optional<cadpt> Value() const;
    // A line under the boxes; an empty hint shows none.
    void SetHint(const QString& hint);

    void accept() override;

    QLabel* promptLabel;
    QLineEdit *xBox, *yBox;
    QLabel* hintLabel;
    QLabel* messageLabel;  // what is wrong with the typed text
    QPushButton *okButton, *cancelButton;
};
