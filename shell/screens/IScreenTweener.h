#pragma once
// A component that animates a screen in or out. Auto tweeners take part in
// the screen's automatic show or exit; a blocking one holds back the flow's
// second stage until it ends (ScreenBase counts them every frame).

namespace TrelkEngine {

class IScreenTweener {
public:
    virtual ~IScreenTweener() = default;
    virtual bool _pIsAutoTweenIn() const = 0;
    virtual bool _pIsAutoTweenOut() const = 0;
    virtual bool _pIsAutoTweenInBlocking() const = 0;
    virtual bool _pIsAutoTweenOutBlocking() const = 0;
    virtual bool _pIsTweeningIn() const = 0;
    virtual bool _pIsTweeningOut() const = 0;
    virtual void BeginAutoTweenIn() = 0;
    virtual void BeginAutoTweenOut() = 0;
    virtual void ForceEndTween() = 0;
};

}  // namespace TrelkEngine
