#include "screens/control/HomeWindow.h"

#include "app/EnvironmentCheck.h"
#include "app/ProgramState.h"
#include "app/Shutdown.h"
#include "app/StateBits.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "pictures/PictureCache.h"
#include "platform/StretchedImage.h"
#include "screens/control/GoToCombo.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

QImage MiniMapBitmap;

TATHomeWin::TATHomeWin() : ProgramWindow("ATHomeWin")
{
    miniMap_ = new StretchedImage(this, "MiniMap");
    setWindowTitle("Wisterlea Home/Control Screen");
    SetColours(WindowColour, Qt::white);

    homeTabs_ = new QTabWidget(this);
    homeTabs_->setObjectName("HomeTabs");
    auto* goToSheet = new QWidget;
    goToSheet->setObjectName("GoToSheet");
    goToCombo_ = new GoToCombo(goToSheet);
    auto* goToLayout = new QVBoxLayout(goToSheet);
    goToLayout->addWidget(goToCombo_);
    homeTabs_->addTab(goToSheet, "Go To");
    for (const auto& [name, title] : {std::pair{"SearchSheet", "Search"}, {"TimeSheet", "Timeline"}, {"TourSheet", "Tour"}}) {
        auto* sheet = new QWidget;
        sheet->setObjectName(name);
        homeTabs_->addTab(sheet, title);
    }
    auto* showSheet = new QWidget;
    showSheet->setObjectName("ShowSheet");
    auto* showLayout = new QVBoxLayout(showSheet);
    musicOn_ = new QCheckBox("Music", showSheet);
    musicOn_->setObjectName("MusicOn");
    productText_ = new QRadioButton("Product text", showSheet);
    productText_->setObjectName("RadioButton1");
    scrollingTitles_ = new QRadioButton("Scrolling titles", showSheet);
    scrollingTitles_->setObjectName("RadioButton2");
    captions_ = new QRadioButton("Captions", showSheet);
    captions_->setObjectName("RadioButton3");
    for (QWidget* w : std::initializer_list<QWidget*>{musicOn_, productText_, scrollingTitles_, captions_})
        showLayout->addWidget(w);
    showLayout->addStretch();
    homeTabs_->addTab(showSheet, "Slideshow");

    auto* musicGroup = new QActionGroup(this);
    standardMusic_ = new QAction("&Standard Music", musicGroup);
    standardMusic_->setObjectName("StandardMusic");
    standardMusic_->setCheckable(true);
    musicIHaveLoaded_ = new QAction("&Music I Have Loaded", musicGroup);
    musicIHaveLoaded_->setObjectName("MusicIHaveLoaded");
    musicIHaveLoaded_->setCheckable(true);

    if (FirstStart && !QuitRequested)
        LayoutRoutine();
}

void TATHomeWin::LayoutRoutine()
{
    if (ScreenHeight == 0)
        EnvironmentCheck();
    if (QuitRequested)
        return;
    const int W = ScreenWidth, H = ScreenHeight;
    setGeometry(0, 0, W, H);
    homeTabs_->setGeometry(W * 8 / 800, H * 60 / 600, W * 384 / 800, H * 520 / 600);
    miniMap_->setGeometry(W - W * 384 / 800, 0, W * 384 / 800, H);
    MiniMapBitmap = QImage(384, 600, QImage::Format_BGR888);
    MiniMapBitmap.fill(WindowColour);
    ApplySavedOptions();

    const TableLoadResult loaded = LoadTableFile();
    if (loaded != TableLoadResult::Ok) {
        StartAbort = true;
        ErrorBox(TableLoadMessage(loaded));
        Shutdown();
        return;
    }
    if (!DiagonalTilesPresent()) {
        StartAbort = true;
        ErrorBox(CannotReadDataMessage);
        Shutdown();
        return;
    }
    if (Tables.Ready) {
        std::vector<std::string> names;
        FillPlaceNames(names);
        goToCombo_->SetNames(names);
    }
}

void TATHomeWin::ApplySavedOptions()
{
    productText_->setChecked(true);
    standardMusic_->setChecked(true);
    musicOn_->setChecked(!ReadStateBit(MusicOffBit));
    if (ReadStateBit(ScrollingTitlesBit))
        scrollingTitles_->setChecked(true);
    if (ReadStateBit(CaptionsBit))
        captions_->setChecked(true);
    if (ReadStateBit(UserMusicBit))
        musicIHaveLoaded_->setChecked(true);
}

bool TATHomeWin::DiagonalTilesPresent()
{
    for (int i = 0; i < 6; ++i) {
        std::FILE* tile = OpenDataFile(TileName(i, i), "rb");
        if (!tile)
            return false;
        std::fclose(tile);
    }
    return true;
}

void TATHomeWin::SaveOptions()
{
    WriteStateBit(MusicOffBit, !musicOn_->isChecked());
    WriteStateBit(ScrollingTitlesBit, scrollingTitles_->isChecked());
    WriteStateBit(CaptionsBit, captions_->isChecked());
    WriteStateBit(UserMusicBit, musicIHaveLoaded_->isChecked());
}

void TATHomeWin::LoadMiniMap()
{
    LoadKeyedPicture(MiniMapBitmap, DataFilePath("Tolulu.jpg").string(), "Tolu");
    miniMap_->SetImage(&MiniMapBitmap);
}

void TATHomeWin::FreeMiniMap()
{
    miniMap_->SetImage(nullptr);
    MiniMapBitmap = QImage();
}
