/*
 * The window is Setup's full-screen backdrop, or a small uninstaller window when exactly four
 * arguments are given. To install, showing the window enables a 500 ms timer. Its first tick
 * switches the timer off, runs every page in turn as a modal Info->exec, and then quits the
 * application. Closing a page any way other than Next asks whether to stop; a stop ends the
 * sequence and Setup with it. The destination page repeats until the folder is both accepted and
 * created, and only then are files moved and registered.
 */
#include "setup/MainWin.h"

#include "platform/DetachedStart.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowTimer.h"
#include "setup/InfoWin.h"
#include "setup/InstallActions.h"
#include "setup/SetupLogo.h"
#include "setup/Uninstaller.h"
#include "setup/WindowsValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int UninstallArgumentCount = 4;
// Argument keeps at most this many characters of each argument and drops the rest without notice.
constexpr int ArgumentRoom = 127;

// The three rules across the top of the backdrop, 8 pixels each.
class TopRules : public QWidget {
public:
    // Clicks pass through the rules to whatever lies beneath them.
    explicit TopRules(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor colours[] = {QColor(192, 192, 192), QColor(0, 128, 128), QColor(0, 64, 128)};
        // Rule i starts at y = 8·i, so the three rules fill the 24-pixel strip set in
        // LayOutBackdrop.
        for (int i = 0; i < 3; ++i)
            p.fillRect(0, i * 8, width(), 8, colours[i]);
    }
};

std::string Argument(const QStringList& arguments, int index)
{
    return arguments.at(index).left(ArgumentRoom).toStdString();
}

} // namespace

TMain::TMain(const QStringList& arguments, QWidget* parent) : QWidget(parent)
{
    setObjectName("Main");
    StartTimer = new WindowTimer(this, "StartTimer", 500, [this] { StartTimerTimer(); });
    FormCreate(arguments);
}

void TMain::FormCreate(const QStringList& arguments)
{
    LayOutBackdrop();
    if (arguments.size() == UninstallArgumentCount)
        RunAsUninstaller(arguments);
}

void TMain::LayOutBackdrop()
{
    setWindowTitle("Compact Download Setup");
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* rules = new TopRules(this);
    // The 4096-pixel width covers any screen without resizing the rules later.
    rules->setGeometry(0, 0, 4096, 24);
    auto* logo = new SetupLogo(this);
    logo->move(14, 36);
    TitleText = new QLabel("Wisterlea (Vozo Zivirezi) Setup", this);
    TitleText->setObjectName("TitleText");
    QFont font = ProgramFont(FontFace::TimesNewRoman, 40, true);
    font.setItalic(true);
    TitleText->setFont(font);
    TitleText->move(156, 46);
    TitleText->adjustSize();
}

void TMain::RunAsUninstaller(const QStringList& arguments)
{
    // Set before show(), so showEvent does not start the install timer.
    uninstalling_ = true;
    const UninstallArguments parts{Argument(arguments, 0), Argument(arguments, 1), Argument(arguments, 2),
                                   Argument(arguments, 3)};
    setWindowTitle(QString::fromStdString("Uninstall " + parts.productName));
    QApplication::setApplicationName("Moorwise Uninstaller");
    TitleText->setText("Moorwise Uninstaller");
    // The small window has no room for the backdrop's 40-pixel title.
    QFont font = TitleText->font();
    font.setPixelSize(28);
    TitleText->setFont(font);
    TitleText->adjustSize();
    // Changing window flags hides a widget, so the flags are set before show() below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(510, 145);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The uninstaller runs to its end here, inside construction, before ended_ is set.
    RunUninstaller(parts);
    ended_ = true;
}

void TMain::ShowBackdrop()
{
    // Without a window manager "maximised" alone leaves the design size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void TMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!uninstalling_)
        StartTimer->SetEnabled(true);
}

void TMain::StartTimerTimer()
{
    // The timer is switched off first, so its later ticks cannot start the sequence again while
    // the modal pages run their own event loops.
    StartTimer->SetEnabled(false);
    InstallSequence();
    EndSetup();
}

bool TMain::ConfirmStop()
{
    return ShowMessageBox("Stopping Setup",
                          "Are you sure you want to stop Setup now? If you stop now, you can install later by "
                          "double-clicking the download.exe file again.",
                          MessageBoxButtons::YesNo, MessageBoxIcon::Question) == BoxYes;
}

bool TMain::ShowPage()
{
    // Any result other than Next asks whether to stop; answering No shows the same page again.
    while (Info->exec() != TInfo::NextResult) {
        if (ConfirmStop())
            return false;
    }
    return true;
}

void TMain::InstallSequence()
{
    Info->ShowWelcomePage();
    if (!ShowPage())
        return;
    Info->ShowLicencePage();
    if (!ShowPage())
        return;
    std::string owner, organisation;
    ReadWindowsValue("RegisteredOwner", owner);
    ReadWindowsValue("RegisteredOrganization", organisation);
    Info->ShowNamePage(QString::fromStdString(owner), QString::fromStdString(organisation));
    if (!ShowPage())
        return;

    // Only the first showing offers the default; a retry shows what the user last typed.
    QString typed = QString::fromStdString(DefaultDestination());
    std::string destination;
    std::vector<std::string> createdFolders;
    do {
        Info->ShowDestinationPage(typed);
        if (!ShowPage())
            return;
        typed = Info->DirNameEdit->text();
        destination = ResolveTypedDestination(typed.toStdString());
    } while (!DestinationAccepted(destination) || !EnsureDirectory(destination, &createdFolders));

    if (!InstallAndRegister(destination, Info->UserNameEdit->text().toStdString(),
                            Info->CoNameEdit->text().toStdString(), createdFolders))
        return;
    Info->ShowCompletePage();
    // The result of the last page is ignored; only the check box decides whether the program
    // starts.
    Info->exec();
    if (Info->RunProgramCheck->isChecked())
        StartDetached(InstalledProgramFile(destination));
}

void TMain::EndSetup()
{
    ended_ = true;
    QCoreApplication::quit();
}
