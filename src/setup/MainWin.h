#pragma once
// Setup's main window: the full-screen backdrop behind the wizard, or, when
// started with the four arguments of the uninstall command, the small
// window of the uninstaller.
#include <QStringList>
#include <QWidget>

class QLabel;
class TInfo;
class WindowTimer;

class TMain : public QWidget {
    Q_OBJECT
public:
    // arguments: the command line without the program's name.
    TMain(const QStringList& arguments, QWidget* parent = nullptr);

    // Set once Setup has nothing more to do (the uninstaller has run, or
    // the install sequence ended).
    bool SetupEnded() const { return ended_; }

    // The wizard, created after this window.
    TInfo* Info = nullptr;

    QLabel* TitleText;
    WindowTimer* StartTimer;

    // Install mode: full screen behind the wizard.
    void ShowBackdrop();

    void StartTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void LayOutBackdrop();
    void RunAsUninstaller(const QStringList& arguments);
    // True when the user chose to stop Setup.
    bool ConfirmStop();
    // Shows the wizard's current page until it is accepted; false when
    // Setup is stopping.
    bool ShowPage();
    void InstallSequence();
    void EndSetup();

    bool ended_ = false;
    bool uninstalling_ = false;
};
