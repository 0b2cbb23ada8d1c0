#pragma once
// What the scene manager asks of the free prop (appearance/SetFreeProp): to hide its drag handle
// while the scene plays and to show it again afterwards.

namespace zendra {

class ISetFreeProp {
public:
    virtual ~ISetFreeProp() = default;
    virtual void HideOnPlay() = 0;
    virtual void ShowAfterPlay() = 0;
};

}  // namespace zendra
