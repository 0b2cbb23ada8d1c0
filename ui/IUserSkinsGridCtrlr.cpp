/*
 * Publishes this grid's pictures through SM.Pictures as callbacks that query the grid at each
 * call. They hold a bare pointer to it, so Withdraw must run before the grid is destroyed.
 */
#include "ui/IUserSkinsGridCtrlr.h"

#include "core/SM.h"
#include "ui/Panels.h"

namespace zendra {

void IUserSkinsGridCtrlr::Offer() {
    Panels::UserSkinsCtrlr = this;
    SkinPictures& p = SM::Pictures;
    p.UserSkinsCount = [this] { return GetSkinsCount(); };
    p.UserSkin = [this](int i) { return GetSkinTexture(i); };
    p.UserPropsCount = [this] { return GetPropsCount(); };
    p.UserProp = [this](int i) { return GetPropTexture(i); };
    p.UserPropMtl = [this] { return UserPropMtl; };
}

void IUserSkinsGridCtrlr::Withdraw() {
    // After another grid's Offer, the callbacks belong to that grid and must stay.
    if (Panels::UserSkinsCtrlr != this) return;
    Panels::UserSkinsCtrlr = nullptr;
    SkinPictures& p = SM::Pictures;
    p.UserSkinsCount = nullptr;
    p.UserSkin = nullptr;
    p.UserPropsCount = nullptr;
    p.UserProp = nullptr;
    p.UserPropMtl = nullptr;
}

}  // namespace zendra
