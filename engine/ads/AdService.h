#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Time;

/// The argument of an interstitial's notifications; it carries nothing today.
struct AdEventArgs {};

/// One full-screen advertisement: load it, learn that it has loaded, show it.
class InterstitialAd {
public:
    using Handler = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;

    virtual ~InterstitialAd() = default;
    /// Starts loading; the loaded notification comes later, or never when nothing can be loaded.
    virtual void LoadAd() = 0;
    /// Registers a handler for the loaded notification. The service calls it on the main thread,
    /// at the start of a frame, also when the load finished before the handler was registered.
    virtual void OnAdLoaded(Handler handler) = 0;
    virtual bool IsLoaded() const = 0;
    /// Puts the advertisement on screen over the running scene; does nothing until loaded.
    virtual void Show() = 0;
    /// Whether the advertisement is on screen now (until the player closes it).
    virtual bool IsShowing() const = 0;
    /// The player closed it.
    virtual void Close() = 0;
    virtual const std::string& AdUnitId() const = 0;
};

/// The interstitial-advertising service the game asks for advertisements.
class AdService {
public:
    /// Queues work for the start of the next frame on the main thread; safe from any thread.
    using MainThreadPost = std::function<void(std::function<void()>)>;

    virtual ~AdService() = default;
    /// Called once by the engine that owns the service, before any load: the game clock, and how
    /// to hand work to the main thread. Both outlive the service.
    virtual void Connect(const Time& /*clock*/, const MainThreadPost& /*post*/) {}
    /// A new interstitial for `adUnitId`; the service keeps it alive until its notification has
    /// been delivered, whoever else lets go of it.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;
    /// The interstitial on screen now, or null.
    virtual InterstitialAd* Showing() const = 0;

    /// Whether a finger is down on the scene; the engine tells the service before each frame's
    /// work. An advertisement asked to show meanwhile waits, and shows once the finger lifts, so
    /// that it never cuts off a drag.
    void SetFingerDown(bool down) {
        bool lifted = fingerDown && !down;
        fingerDown = down;
        if (lifted) ShowWaiting();
    }
    bool FingerDown() const { return fingerDown; }

protected:
    /// Puts on screen the advertisement that waited for the finger to lift, if one did.
    virtual void ShowWaiting() {}

private:
    bool fingerDown = false;
};

}  // namespace engine
