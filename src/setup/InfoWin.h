#pragma once
// Setup's wizard: one fixed dialog whose controls make up every page. It
// is shown modally once per page; its result is 1 for Next and 2 for Cancel.
#include <QDialog>

#include <initializer_list>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TInfo : public QDialog {
    Q_OBJECT
public:
    enum ResultCode { NextResult = 1, CancelResult = 2 };

    explicit TInfo(QWidget* parent = nullptr);

    void ShowWelcomePage();
    void ShowLicencePage();
    void ShowNamePage(const QString& owner, const QString& organisation);
    void ShowDestinationPage(const QString& destination);
    void ShowCompletePage();

    // Both name edits' change handler: a lone space is emptied, Next needs
    // both names, and Cancel is a tab stop only while Next is enabled.
    void CoNameEditChange();

    QWidget* Logo;
    QLabel* HelloText;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QFrame* WelcomePanel;
    QLabel* ActionText;
    QLabel* WarningText;
    QLabel* WarningText2;
    QLabel* AboveLicenceLabel;
    QPlainTextEdit* LicenceMemo;
    QLabel* BelowLicenceLabel;
    QFrame* UserNamePanel;
    QLabel* InstructLabel;
    QLabel* Label4;
    QLineEdit* UserNameEdit;
    QLabel* Label1;
    QLineEdit* CoNameEdit;
    QFrame* DestPanel;
    QLabel* DestLabel1;
    QLabel* DestLabel2;
    QLabel* DestLabel3;
    QLabel* DestLabel4;
    QLineEdit* DirNameEdit;
    QFrame* CompletePanel;
    QLabel* Label2;
    QCheckBox* RunProgramCheck;

protected:
    // Esc and the window manager's close act as Cancel while it is shown.
    void reject() override;

private:
    void FormCreate();
    void ShowOnly(std::initializer_list<QWidget*> visible, const char* caption, const char* ok, const char* cancel);
};
