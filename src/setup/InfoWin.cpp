/*
 * Builds every page of Setup's wizard at once inside one fixed-size grey dialog; ShowOnly then
 * decides, per page, which page-level widgets are visible, along with the caption and the two
 * button texts. After construction every control is visible together, so the caller picks a page
 * with a Show*Page method before each modal run. OK and Cancel end the run with done(1) or
 * done(2); the licence page's Yes and No map onto the same codes. The two name edits share one
 * handler that keeps Next disabled until both names are filled.
 */
#include "setup/InfoWin.h"

#include "platform/Fonts.h"
#include "setup/SetupLogo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int DialogWidth = 640;
constexpr int DialogHeight = 440;
// Maximum length of every line edit, the destination directory's included.
constexpr int NameLength = 254;

const char* const LicenceText =
    "MOORWISE SOFTWARE LTD - SINGLE USER LICENCE\n\n"
    "1. Moorwise Software Ltd grants you the right to install this program and its photographs, maps and music "
    "on one computer and to use them for your own private enjoyment.\n\n"
    "2. The program, the photographs, the maps, the texts and the music remain the property of Moorwise Software "
    "Ltd and its licensors. You may not copy, sell, rent, lend or distribute them, in whole or in part, nor "
    "extract the pictures or maps for other use.\n\n"
    "3. The program is supplied as it is. Moorwise Software Ltd accepts no liability for any loss or damage "
    "arising from its use, except where the law does not allow such liability to be excluded.\n\n"
    "4. This licence ends if you break any of its terms; you must then remove the program from your computer.\n";

// Labels wrap inside their rectangle and sit top-left; place is relative to parent, so panel
// children use the panel's coordinates.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame* MakePanel(QWidget* parent, const char* name, QRect place)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(place);
    return panel;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect place)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(NameLength);
    edit->setGeometry(place);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect place)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Without auto-default a focused Cancel does not become the dialog's default, so Enter keeps
    // going to OK, the one button made default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TInfo::TInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Info");
    FormCreate();
}

void TInfo::FormCreate()
{
    setFixedSize(DialogWidth, DialogHeight);
    setFont(ProgramFont(FontFace::MsSansSerif, 13));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);
    setAutoFillBackground(true);

    Logo = new SetupLogo(this);
    Logo->move(18, 18);
    HelloText = new QLabel(
        "Welcome to Wisterlea's armchair travel. This Setup program will now install Wisterlea (Vozo Zivirezi) on "
        "your computer.",
        this);
    HelloText->setObjectName("HelloText");
    HelloText->setGeometry(176, 16, 433, 73);
    HelloText->setAlignment(Qt::AlignCenter);
    HelloText->setWordWrap(true);
    HelloText->setFont(ProgramFont(FontFace::MsSansSerif, 20));

    // OK and Cancel serve every page; only their text, position, visibility and enabled state
    // change.
    OKButton = MakeButton(this, "OKButton", QRect(210, 370, 100, 26));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(NextResult); });
    CancelButton = MakeButton(this, "CancelButton", QRect(322, 370, 100, 26));
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(CancelResult); });

    // The four panels overlap in one area, Welcome four pixels lower; each page's list in ShowOnly
    // names at most one of them.
    WelcomePanel = MakePanel(this, "WelcomePanel", QRect(18, 118, 596, 236));
    ActionText = MakeLabel(WelcomePanel, "ActionText",
                           "Click Next to continue setup.\nCancel stops setup - you can then install later using your "
                           "downloaded files.",
                           QRect(16, 16, 564, 48), true);
    WarningText = MakeLabel(WelcomePanel, "WarningText",
                            "Wisterlea (Vozo Zivirezi), its photographs, maps, texts and music are the property of "
                            "Moorwise Software Ltd and are protected by copyright law and international treaties.",
                            QRect(16, 96, 564, 48));
    WarningText2 = MakeLabel(WelcomePanel, "WarningText2",
                             "Unauthorised copying or distribution of this program, or of any part of it, may result "
                             "in severe civil and criminal penalties, and will be prosecuted.",
                             QRect(16, 160, 564, 48));

    AboveLicenceLabel = MakeLabel(this, "AboveLicenceLabel",
                                  "Please read the following licence agreement. Use the scroll bar to see the rest "
                                  "of the agreement.",
                                  QRect(18, 13, 596, 33));
    LicenceMemo = new QPlainTextEdit(LicenceText, this);
    LicenceMemo->setObjectName("LicenceMemo");
    LicenceMemo->setReadOnly(true);
    LicenceMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LicenceMemo->setGeometry(18, 57, 596, 257);
    BelowLicenceLabel = MakeLabel(this, "BelowLicenceLabel",
                                  "Do you accept all the terms of the licence agreement? If you choose No, Setup "
                                  "will stop.",
                                  QRect(18, 325, 596, 33));

    UserNamePanel = MakePanel(this, "UserNamePanel", QRect(18, 114, 596, 236));
    InstructLabel = MakeLabel(UserNamePanel, "InstructLabel",
                              "Please enter your name and your company's name below, and click Next to continue. "
                              "Cancel stops setup.",
                              QRect(16, 16, 564, 48), true);
    Label4 = MakeLabel(UserNamePanel, "Label4", "Your name:", QRect(30, 125, 100, 20));
    UserNameEdit = MakeEdit(UserNamePanel, "UserNameEdit", QRect(136, 122, 428, 22));
    Label1 = MakeLabel(UserNamePanel, "Label1", "Your company:", QRect(30, 189, 100, 20));
    CoNameEdit = MakeEdit(UserNamePanel, "CoNameEdit", QRect(136, 186, 428, 22));
    // Both edits run the same check, as Next depends on both names.
    connect(UserNameEdit, &QLineEdit::textChanged, this, [this] { CoNameEditChange(); });
    connect(CoNameEdit, &QLineEdit::textChanged, this, [this] { CoNameEditChange(); });

    DestPanel = MakePanel(this, "DestPanel", QRect(18, 114, 596, 236));
    DestLabel1 = MakeLabel(DestPanel, "DestLabel1",
                           "Setup will install Wisterlea (Vozo Zivirezi) 1.2 in the directory below.",
                           QRect(16, 16, 564, 20), true);
    DestLabel2 = MakeLabel(DestPanel, "DestLabel2",
                           "Click Next to continue and install to this directory. Cancel stops setup.",
                           QRect(16, 40, 564, 20), true);
    DestLabel3 = MakeLabel(DestPanel, "DestLabel3",
                           "If you wish to choose a different destination directory, edit the directory name below.",
                           QRect(16, 110, 564, 36));
    DestLabel4 = MakeLabel(DestPanel, "DestLabel4", "Destination Directory:", QRect(30, 164, 300, 20));
    DirNameEdit = MakeEdit(DestPanel, "DirNameEdit", QRect(30, 186, 534, 22));

    CompletePanel = MakePanel(this, "CompletePanel", QRect(18, 114, 596, 236));
    Label2 = MakeLabel(CompletePanel, "Label2",
                       "Wisterlea (Vozo Zivirezi) 1.2 is now installed. Choose whether to run it now, then click "
                       "Finish.",
                       QRect(16, 40, 564, 40), true);
    RunProgramCheck = new QCheckBox("Run application now", CompletePanel);
    RunProgramCheck->setObjectName("RunProgramCheck");
    RunProgramCheck->setFont(ProgramFont(FontFace::MsSansSerif, 17));
    RunProgramCheck->move(212, 150);
    RunProgramCheck->adjustSize();

    // The same caption ShowWelcomePage sets.
    setWindowTitle("Start");
}

void TInfo::ShowOnly(std::initializer_list<QWidget*> visible, const char* caption, const char* ok, const char* cancel)
{
    // The casts give the braced list one element type, QWidget*, since the labels, frames and memo
    // differ in type. Each of these nine widgets is shown only if listed in visible; the buttons
    // lie outside this loop.
    for (QWidget* control : {Logo, static_cast<QWidget*>(HelloText), static_cast<QWidget*>(WelcomePanel),
                             static_cast<QWidget*>(AboveLicenceLabel), static_cast<QWidget*>(LicenceMemo),
                             static_cast<QWidget*>(BelowLicenceLabel), static_cast<QWidget*>(UserNamePanel),
                             static_cast<QWidget*>(DestPanel), static_cast<QWidget*>(CompletePanel)})
        control->setVisible(std::find(visible.begin(), visible.end(), control) != visible.end());
    setWindowTitle(caption);
    OKButton->setText(ok);
    // Put back in place, as ShowCompletePage moves OK to the centre.
    OKButton->move(210, 370);
    // A null cancel hides the button, which also makes reject ignore Esc and close.
    CancelButton->setVisible(cancel != nullptr);
    if (cancel)
        CancelButton->setText(cancel);
}

void TInfo::ShowWelcomePage()
{
    ShowOnly({Logo, HelloText, WelcomePanel}, "Start", "Next >", "Cancel");
    OKButton->setFocus();
}

void TInfo::ShowLicencePage()
{
    // Yes and No are the OK and Cancel buttons, so accepting returns 1 and refusing returns 2.
    ShowOnly({AboveLicenceLabel, LicenceMemo, BelowLicenceLabel}, "Licence Agreement", "Yes", "No");
    OKButton->setFocus();
}

void TInfo::ShowNamePage(const QString& owner, const QString& organisation)
{
    ShowOnly({Logo, UserNamePanel}, "Your Name", "Next >", "Cancel");
    UserNameEdit->setText(owner);
    CoNameEdit->setText(organisation);
    // Called directly so Next's state and Cancel's tab stop match the texts just set, whatever
    // signals setText sent.
    CoNameEditChange();
    // With an owner given but no organisation the company edit gets focus; in every other case the
    // name edit does.
    if (organisation.isEmpty() && !owner.isEmpty())
        CoNameEdit->setFocus();
    else
        UserNameEdit->setFocus();
}

void TInfo::ShowDestinationPage(const QString& destination)
{
    ShowOnly({Logo, DestPanel}, "Destination Directory", "Next >", "Cancel");
    DirNameEdit->setText(destination);
    // The name page may have left OK disabled and Cancel out of the tab order; the destination
    // edit has no change handler, so Next stays enabled whatever is typed.
    OKButton->setEnabled(true);
    CancelButton->setFocusPolicy(Qt::StrongFocus);
    DirNameEdit->setFocus();
}

void TInfo::ShowCompletePage()
{
    ShowOnly({Logo, CompletePanel}, "Install Complete", "Finished", nullptr);
    // (640 - 100) / 2 = 270 centres the lone button.
    OKButton->move(270, 370);
    RunProgramCheck->setFocus();
}

void TInfo::CoNameEditChange()
{
    for (QLineEdit* edit : {UserNameEdit, CoNameEdit})
        if (edit->text() == " ")
            edit->clear();
    OKButton->setEnabled(!UserNameEdit->text().isEmpty() && !CoNameEdit->text().isEmpty());
    // While Next is disabled, Tab cannot land on Cancel.
    CancelButton->setFocusPolicy(OKButton->isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
}

void TInfo::reject()
{
    // On the complete page Cancel is hidden, so Esc and close are ignored and only Finished ends
    // the dialog.
    if (CancelButton->isVisible())
        done(CancelResult);
}
