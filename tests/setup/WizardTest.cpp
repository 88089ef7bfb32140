/*
 * Drives the Qt setup wizard (TInfo) and its main window (TMain) as a user would, inside a fixture
 * root. The first tests check single pages: their controls, texts and when Next is enabled.
 * WizardScript feeds one scripted step to each showing of the dialog, while the fixture's queued
 * answers reply to the message boxes in between. With these, the tests walk a full install, stop
 * early on each page before the destination, install into a folder of the user's, and start TMain
 * in its four-argument uninstaller mode.
 */
#include "platform/Registry.h"
#include "platform/WindowTimer.h"
#include "setup/InfoWin.h"
#include "setup/MainWin.h"
#include "setup/SetupFixture.h"
#include "setup/Uninstaller.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

TEST(Wizard, NamePageWithOwnerOnlyWaitsForTheCompany)
{
    TInfo info;
    // The owner name is filled in and the company is empty, so OK stays off and focus goes to the
    // company field.
    info.ShowNamePage("Ann Example", "");
    info.show();
    // Making the dialog active lets focusWidget report the field that has keyboard focus.
    QApplication::setActiveWindow(&info);
    EXPECT_EQ(info.windowTitle(), "Your Name");
    EXPECT_EQ(info.UserNameEdit->text(), "Ann Example");
    EXPECT_FALSE(info.OKButton->isEnabled());
    EXPECT_EQ(info.focusWidget(), info.CoNameEdit);
    // Cancel can't take focus while the page is incomplete, and gets StrongFocus once it is
    // complete.
    EXPECT_EQ(info.CancelButton->focusPolicy(), Qt::NoFocus);

    // A lone space is emptied again.
    QTest::keyClick(info.CoNameEdit, Qt::Key_Space);
    EXPECT_EQ(info.CoNameEdit->text(), "");
    QTest::keyClicks(info.CoNameEdit, "Fell Walkers");
    EXPECT_TRUE(info.OKButton->isEnabled());
    EXPECT_EQ(info.CancelButton->focusPolicy(), Qt::StrongFocus);

    // Cleared name: Next is off and Enter does nothing.
    info.UserNameEdit->selectAll();
    QTest::keyClick(info.UserNameEdit, Qt::Key_Delete);
    EXPECT_FALSE(info.OKButton->isEnabled());
    // The result is reset so the checks after Return show that Return did not accept the page.
    info.setResult(0);
    QTest::keyClick(info.UserNameEdit, Qt::Key_Return);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.result(), 0);
}

TEST(Wizard, PagesShowTheirOwnControlsAndTexts)
{
    TInfo info;
    EXPECT_EQ(info.size(), QSize(640, 440));
    info.ShowWelcomePage();
    EXPECT_EQ(info.windowTitle(), "Start");
    EXPECT_FALSE(info.WelcomePanel->isHidden());
    EXPECT_TRUE(info.UserNamePanel->isHidden());
    EXPECT_EQ(info.OKButton->text(), "Next >");
    info.ShowLicencePage();
    EXPECT_EQ(info.OKButton->text(), "Yes");
    EXPECT_EQ(info.CancelButton->text(), "No");
    EXPECT_TRUE(info.Logo->isHidden());
    info.ShowCompletePage();
    EXPECT_EQ(info.windowTitle(), "Install Complete");
    EXPECT_EQ(info.OKButton->text(), "Finished");
    // The Finished button sits where Cancel would be, since the complete page hides Cancel.
    EXPECT_EQ(info.OKButton->pos(), QPoint(270, 370));
    EXPECT_TRUE(info.CancelButton->isHidden());
    EXPECT_FALSE(info.RunProgramCheck->isChecked());
}

// Plays a person at the wizard: each step runs when the dialog is next up.
class WizardScript : public QObject {
public:
    explicit WizardScript(TInfo& info) : info_(info)
    {
        // Polls every 5 ms, so a step runs soon after the dialog appears, and never while a
        // message box has hidden it.
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
        info.installEventFilter(this);
    }
    std::vector<std::function<void(TInfo&)>> steps;
    std::vector<QString> captions;

private:
    // A page shown again at once after a stop box is a new showing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Each Show re-arms the script. Example: No on the licence page, then No to the stop box,
        // shows the licence page again, and the next step acts on it.
        if (event->type() == QEvent::Show)
            acted_ = false;
        // Only observes; the event still reaches the dialog.
        return false;
    }
    void Poll()
    {
        // Waits while the dialog is hidden, when a step has already acted on this showing, or when
        // the steps are used up.
        if (!info_.isVisible() || acted_ || next_ >= steps.size())
            return;
        acted_ = true;
        // Recorded before the step runs, so captions[i] is the page that step i acted on.
        captions.push_back(info_.windowTitle());
        steps[next_++](info_);
    }
    TInfo& info_;
    QTimer timer_;
    size_t next_ = 0;
    bool acted_ = false;
};

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(Wizard, InstallSequenceWalksThePagesAndInstalls)
{
    SetupFixture setup;
    setup.WriteDownload();
    // An empty argument list starts the install wizard and not the uninstaller.
    TMain main({});
    TInfo info;
    main.Info = &info;
    WizardScript script(info);
    const std::string typed = (setup.Root() / "Chosen/Place").string();
    script.steps = {
        [](TInfo& i) { QTest::keyClick(&i, Qt::Key_Return); },   // welcome
        [](TInfo& i) { Click(i.CancelButton); },                  // licence: No, then No to stopping
        [](TInfo& i) { Click(i.OKButton); },                      // licence again: Yes
        [](TInfo& i) { QTest::keyClicks(i.CoNameEdit, "Co"); Click(i.OKButton); },
        [](TInfo& i) { Click(i.CancelButton); },                  // destination: Cancel, then No
        [typed](TInfo& i) { i.DirNameEdit->setText(QString::fromStdString(typed)); Click(i.OKButton); },
        [](TInfo& i) { Click(i.OKButton); },                      // complete: Finished
    };
    // The first No answers the stop box after No on the licence page; the second answers the one
    // after Cancel on the destination page.
    setup.answers = {BoxNo, BoxNo};
    // The whole scripted run completes inside this call, since its results are checked right after
    // it.
    main.StartTimerTimer();
    EXPECT_EQ(script.captions, (std::vector<QString>{"Start", "Licence Agreement", "Licence Agreement", "Your Name",
                                                      "Destination Directory", "Destination Directory",
                                                      "Install Complete"}));
    EXPECT_TRUE(main.SetupEnded());
    EXPECT_TRUE(fs::exists(fs::path(typed) / "MwLkd12"));
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine,
                                 "SOFTWARE\\Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2\\1.2",
                                 RegistryAccess::Query);
    ASSERT_TRUE(key);
    // No step types a name, so it comes from the owner name the fixture's system facts give.
    EXPECT_EQ(key->QueryString("Name").value_or(""), "Ann Example");
    EXPECT_EQ(key->QueryString("Company").value_or(""), "Co");
    // Only two boxes appear: the destination path the script types makes no warning.
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[0].caption, "Stopping Setup");
    EXPECT_EQ(setup.boxes[0].text, "Are you sure you want to stop Setup now? If you stop now, you can install later "
                                   "by double-clicking the download.exe file again.");
}

// Nothing is made before the destination is confirmed: stopping on any
// page before leaves the root as it was, byte for byte.
TEST(Wizard, StoppingBeforeTheDestinationIsConfirmedChangesNothing)
{
    const std::function<void(TInfo&)> next = [](TInfo& i) { Click(i.OKButton); };
    const std::function<void(TInfo&)> names = [](TInfo& i) {
        QTest::keyClicks(i.CoNameEdit, "Co");
        Click(i.OKButton);
    };
    const std::function<void(TInfo&)> stop = [](TInfo& i) { QTest::keyClick(&i, Qt::Key_Escape); };
    // Each script presses Escape on a later page, stopping before the destination is confirmed.
    const std::vector<std::vector<std::function<void(TInfo&)>>> scripts = {
        {stop},
        {next, stop},
        {next, next, stop},
        {next, next, names, stop},
    };
    for (const auto& steps : scripts) {
        SCOPED_TRACE(steps.size());
        SetupFixture setup;
        setup.WriteDownload();
        const auto before = setup.Snapshot();
        TMain main({});
        TInfo info;
        main.Info = &info;
        WizardScript script(info);
        script.steps = steps;
        main.StartTimerTimer();
        // One caption for each step shows that each step ran on its own page.
        EXPECT_EQ(script.captions.size(), steps.size());
        EXPECT_TRUE(main.SetupEnded());
        ASSERT_EQ(setup.boxes.size(), 1u);
        EXPECT_EQ(setup.boxes[0].caption, "Stopping Setup");
        EXPECT_EQ(setup.Snapshot(), before);
        // The package's program is still in the download folder, since installing never started.
        EXPECT_TRUE(fs::exists(setup.Download() / "MwLkd/MwLkd12"));
    }
}

// Into a folder of the user's: warned, then installed beside the user's
// files, and uninstalled without them.
TEST(Wizard, InstallingIntoAFolderThatHoldsFilesWarnsAndUninstallingKeepsThem)
{
    SetupFixture setup;
    setup.WriteDownload();
    // The folder already holds a file and a subfolder, 000, that the package also installs into.
    setup.Write("home/Documents/letter.txt", "mine");
    setup.Write("home/Documents/000/notes.txt", "mine");
    const std::string documents = (setup.Home() / "Documents").string();
    TMain main({});
    TInfo info;
    main.Info = &info;
    WizardScript script(info);
    const auto choose = [](const std::string& folder) {
        // "~/Documents" resolves through HOME, which the fixture points at its own home folder.
        return [folder](TInfo& i) {
            i.DirNameEdit->setText(QString::fromStdString(folder));
            Click(i.OKButton);
        };
    };
    script.steps = {
        [](TInfo& i) { Click(i.OKButton); },
        [](TInfo& i) { Click(i.OKButton); },
        [](TInfo& i) { QTest::keyClicks(i.CoNameEdit, "Co"); Click(i.OKButton); },
        choose("~/Documents"), // warned: No
        choose("~/Documents"), // warned: Yes
        [](TInfo& i) { Click(i.OKButton); },
    };
    // The first warning gets No and returns to the destination page; the second gets Yes and
    // installs.
    setup.answers = {BoxNo, BoxYes};
    main.StartTimerTimer();
    EXPECT_EQ(script.captions, (std::vector<QString>{"Start", "Licence Agreement", "Your Name", "Destination Directory",
                                                      "Destination Directory", "Install Complete"}));
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[0].caption, "Moorwise Setup Warning");
    EXPECT_EQ(setup.boxes[1].caption, "Moorwise Setup Warning");
    EXPECT_TRUE(fs::exists(fs::path(documents) / "MwLkd12"));

    setup.boxes.clear();
    RunUninstaller({"Wisterlea (Vozo Zivirezi) 1.2", "MwLkd12.exe",
                    "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2", "MoorwiseLakeD12Running"});
    ASSERT_EQ(setup.boxes.size(), 2u);
    EXPECT_EQ(setup.boxes[1].text, "Application files deleted OK, Registry keys deleted OK, Start menu icon deleted OK.");
    EXPECT_EQ(ReadText(fs::path(documents) / "letter.txt"), "mine");
    EXPECT_EQ(ReadText(fs::path(documents) / "000/notes.txt"), "mine");
    // Each installed file is gone, while the user's files in the same folders remain.
    for (const char* installed : {"MwLkd12", "BTab.dat", "000/J0.dat", "install.manifest"})
        EXPECT_FALSE(fs::exists(fs::path(documents) / installed)) << installed;
}

TEST(Wizard, FourArgumentsRunTheUninstallerInItsOwnWindow)
{
    SetupFixture setup;
    setup.answers = {BoxNo};
    // Four arguments, in the same order as the uninstaller's, put TMain into uninstaller mode at
    // construction.
    TMain main({"Wisterlea (Vozo Zivirezi) 1.2", "MwLkd12.exe", "Moorwise Software Ltd\\Wisterlea (Vozo Zivirezi) 1.2",
                "MoorwiseLakeD12Running"});
    // The queued No answers the confirmation, so the uninstall is over by the time the constructor
    // returns and the start timer stays off.
    EXPECT_TRUE(main.SetupEnded());
    EXPECT_EQ(main.windowTitle(), "Uninstall Wisterlea (Vozo Zivirezi) 1.2");
    EXPECT_EQ(main.TitleText->text(), "Moorwise Uninstaller");
    EXPECT_EQ(main.size(), QSize(510, 145));
    EXPECT_FALSE(main.StartTimer->Enabled());
    ASSERT_EQ(setup.boxes.size(), 1u);
    EXPECT_EQ(setup.boxes[0].caption, "Confirm, Please:");
}

} // namespace
