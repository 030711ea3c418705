#pragma once

#include <functional>

namespace velmor::engine {

class Context;

// A piece of a screen: it wakes once when created, starts once before its first frame,
// is told each time it is shown or hidden, and is called every frame while shown. It
// owns its timed calls, which run whether or not it is shown and end with it. Every
// live component hears the application's pause and quit notifications. A component
// belongs to the game context bound when it is made, and must not outlive it.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Wakes the component; later calls do nothing.
    void Create();
    // Shows the component (creating it first if need be); nothing when already shown.
    void Show();
    // Hides the component; nothing when already hidden.
    void Hide();
    void SetShown(bool shown);
    bool IsShown() const { return shown_; }
    bool IsCreated() const { return created_; }

    // Timed calls owned by this component, on its context's main scheduler.
    void Invoke(double delaySeconds, std::function<void()> call);
    void InvokeRepeating(double firstDelaySeconds, double periodSeconds,
                         std::function<void()> call);
    void CancelInvoke();
    bool IsInvoking() const;

    // One frame: every shown component starts (once) and then takes its every-frame step,
    // in the order the components were made. Components made during the frame join the
    // next one; components destroyed during it are skipped.
    static void RunFrame();
    // The application went to the background (true) or came back (false).
    static void NotifyPause(bool paused);
    // The application is quitting.
    static void NotifyQuit();

  protected:
    virtual void Wake() {}
    virtual void Start() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void EveryFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    Context& context_;
    bool created_ = false;
    bool started_ = false;
    bool shown_ = false;
};

}  // namespace velmor::engine
