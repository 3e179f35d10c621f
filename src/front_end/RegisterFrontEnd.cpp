// The title's character, the stage select, the skin shop, the options: by name.
#include "front_end/RegisterFrontEnd.h"

#include "front_end/COption.h"
#include "front_end/CPushToStart.h"
#include "front_end/CSkinButtonCreater.h"
#include "front_end/CSkinBuy.h"
#include "front_end/CSkinSelectButton.h"
#include "front_end/CStageButtonCreater.h"
#include "front_end/CStageSelectBlock.h"
#include "front_end/CTitlePlayer.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

// Enters the title scene's component types and their click handlers in two name tables. Types go
// into ComponentRegistry under one string each, handlers into BindableMethods under a class name
// and a method name. The strings are ordinary literals that the compiler cannot check against the
// types, so renaming a class or method in C++ leaves its old name here, and a component added to
// this group needs its own line.
void RegisterFrontEndComponents() {
    engine::ComponentRegistry::Register<COption>("COption");
    engine::ComponentRegistry::Register<CPushToStart>("CPushToStart");
    engine::ComponentRegistry::Register<CSkinBuy>("CSkinBuy");
    engine::ComponentRegistry::Register<CSkinButtonCreater>("CSkinButtonCreater");
    engine::ComponentRegistry::Register<CSkinSelectButton>("CSkinSelectButton");
    engine::ComponentRegistry::Register<CStageButtonCreater>("CStageButtonCreater");
    engine::ComponentRegistry::Register<CStageSelectBlock>("CStageSelectBlock");
    engine::ComponentRegistry::Register<CTitlePlayer>("CTitlePlayer");
    // ClickModel takes an int while the other title handlers take nothing, so a changed parameter
    // list also changes what is handed to Add. UpdateHaveStarText is public in CTitlePlayer too
    // but is not entered, so it cannot be reached by name through this table.
    engine::BindableMethods::Add("CTitlePlayer", "ClickModel", &CTitlePlayer::ClickModel);
    engine::BindableMethods::Add("CTitlePlayer", "ClickSkinMenu", &CTitlePlayer::ClickSkinMenu);
    engine::BindableMethods::Add("CTitlePlayer", "ClickBackSkinMenu", &CTitlePlayer::ClickBackSkinMenu);
    engine::BindableMethods::Add("CTitlePlayer", "ClickStageSelect", &CTitlePlayer::ClickStageSelect);
    engine::BindableMethods::Add("CTitlePlayer", "ClickBackStageSelect", &CTitlePlayer::ClickBackStageSelect);
    engine::BindableMethods::Add("CTitlePlayer", "ClickOptionMenu", &CTitlePlayer::ClickOptionMenu);
    engine::BindableMethods::Add("CTitlePlayer", "ClickOptionMenuBack", &CTitlePlayer::ClickOptionMenuBack);
    engine::BindableMethods::Add("CTitlePlayer", "ClickPrivacyPolicy", &CTitlePlayer::ClickPrivacyPolicy);
    engine::BindableMethods::Add("COption", "SwitchBGM", &COption::SwitchBGM);
    engine::BindableMethods::Add("COption", "SwitchSE", &COption::SwitchSE);
    engine::BindableMethods::Add("COption", "SwitchAllUnlock", &COption::SwitchAllUnlock);
}
