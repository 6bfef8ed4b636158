#pragma once
// The target-CAD dialog: the list of CADs the user can drive, with add, delete and change,
// and OK to make the name and ProgID in the two fields the current target. Created once and
// kept hidden between showings, so the list, the selection and the fields keep their contents.
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cadlink/TargetCadList.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TTargetCADForm : public QDialog {
    Q_OBJECT

public:
    using ErrorReport = std::function<void(QWidget* parent, const QString& message)>;

    TTargetCADForm(const QString& listFilePath, std::string& targetProgId,
                   std::function<void(const QString& caption)> setMainCaption, QWidget* parent = nullptr);

    // How a failed read or write of the list file, or a refused text in a field, is shown; a
    // message box by default.
    void SetErrorReport(ErrorReport report);

    void FormShow();
    void ListBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button1Click();
    // Serves both fields; Enter becomes a change of the selected entry and is swallowed
    // (key set to null).
    void Edit1KeyPress(QChar& key);

    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // False, after telling the user, when a field holds a control character.
    bool FieldsCanBeStored();
    // False, after telling the user, when the ProgID field holds nothing but blanks.
    bool ProgIdGiven();
    QString EditedLine() const;
    std::vector<std::string> ShownLines() const;
    int SelectedRow() const;
    void SelectRow(int row);
    void WriteListFile();

    QString listFilePath_;
    std::string& targetProgId_;
    std::function<void(const QString&)> setMainCaption_;
    ErrorReport errorReport_;
    // The form of the file at its last read in this run; none read yet means the plain form.
    std::optional<TextFileEncoding> readEncoding_;
};
