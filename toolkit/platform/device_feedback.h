#pragma once
// Two services a desktop mostly lacks, kept behind interfaces so that screens call them the same way
// everywhere:
// - KeepAwake: keeps the display from sleeping while set (a live match being watched). No desktop API
//   is reachable through Qt 6.4, so the platform's version only remembers the wish.
// - Haptics: a short vibration on a tap or a selection change. Desktops have none; a no-op.
//
//   ui::KeepAwake::instance().setEnabled(true);
//   ui::Haptics::instance().feedback(ui::HapticFeedback::selectionClick);

#include <memory>
#include <vector>

namespace ui {

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    static KeepAwake& instance();
    // Installs `keepAwake` until the returned previous one is installed again (null: the platform's).
    static std::shared_ptr<KeepAwake> install(std::shared_ptr<KeepAwake> keepAwake);
};

// Remembers the wish and does nothing else.
class NoopKeepAwake : public KeepAwake {
public:
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }

private:
    bool enabled_ = false;
};

// Records every change for tests.
class RecordingKeepAwake final : public NoopKeepAwake {
public:
    void setEnabled(bool enabled) override {
        changes.push_back(enabled);
        NoopKeepAwake::setEnabled(enabled);
    }
    std::vector<bool> changes;
};

enum class HapticFeedback { lightImpact, mediumImpact, heavyImpact, selectionClick, vibrate };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void feedback(HapticFeedback kind) = 0;

    static Haptics& instance();
    static std::shared_ptr<Haptics> install(std::shared_ptr<Haptics> haptics);
};

class NoopHaptics final : public Haptics {
public:
    void feedback(HapticFeedback) override {}
};

class RecordingHaptics final : public Haptics {
public:
    void feedback(HapticFeedback kind) override { played.push_back(kind); }
    std::vector<HapticFeedback> played;
};

}  // namespace ui
