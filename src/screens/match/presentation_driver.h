#pragma once
// Puts the staged sequences (entrance, breaks, the end of the game) into a match's playback: when the
// timeline reaches a plan it pauses there and shows the presentation, advances it with wall-clock time
// times the speed while the scene is ready, and once it has run out resumes where the game does. It also
// wraps every value the controller publishes, so play, pause, seek and go-live act on the presentation.
//
//   MatchPresentationDriver driver([this] { markDirty(); });
//   published = driver.decorate(wrapped);   // every derivation
//   driver.update(wrapped);                 // after the effects of every flush

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/screens/match/match_viewer_playback.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace hv {

class MatchPresentationDriver {
public:
    explicit MatchPresentationDriver(
        std::function<void()> onChanged, std::function<std::int64_t()> now = [] { return ui::nowMs(); });
    ~MatchPresentationDriver();
    MatchPresentationDriver(const MatchPresentationDriver&) = delete;
    MatchPresentationDriver& operator=(const MatchPresentationDriver&) = delete;

    // Set by the controller from its options.
    std::optional<PresentationContext> context;
    bool replay = false;
    bool enabled = true;

    MatchViewerPlayback decorate(const MatchViewerPlayback& playback);
    void update(const MatchViewerPlayback& wrapped);
    void dispose();

    const std::optional<MatchPresentation>& current() const { return current_; }
    const std::vector<MatchPresentationPlan>& plans() const { return *plans_; }
    bool sceneReady() const { return sceneReady_; }

private:
    enum Method {
        playMethod = 1,
        pauseMethod,
        seekMethod,
        goLiveMethod,
        replayBreakMethod,
        sceneReadyMethod
    };

    void publish(std::optional<MatchPresentation> next);
    void startCheck(const MatchViewerPlayback& w);
    void endCheck(const MatchViewerPlayback& w);
    void tick();
    const MatchPresentationPlan* planWithId(const std::string& id) const;
    void markPlayedUpTo(double seconds);

    void play();
    void pause();
    void seek(double seconds);
    void goLive();
    void replayBreak(double seconds);
    void setSceneReady(bool ready);
    template <class Signature, class F>
    PlaybackCallback<Signature> bound(Method method, F body);

    std::function<void()> onChanged_;
    std::function<std::int64_t()> now_;
    std::uint64_t serial_;
    bool sceneReady_ = false;
    std::optional<MatchPresentation> current_;
    // Bumped on every publish, so the decoration is redone only for a new presentation.
    std::uint64_t presentationRevision_ = 0;
    MatchViewerPlayback latest_;
    std::set<std::string> played_;
    double lastCursor_ = 0;
    bool primed_ = false;
    std::optional<std::string> matchKey_;
    std::shared_ptr<const std::vector<MatchPresentationPlan>> plans_;
    ui::Timer ticker_;
    std::int64_t tickAt_ = 0;
    bool disposed_ = false;
    ui::Liveness liveness_;

    // Inputs of the last plan build, projection decoration, ticker decision and plan refresh.
    MatchChunkMapPtr plansChunks_;
    std::optional<PresentationContext> plansContext_;
    bool plansEnabled_ = true;
    bool plansBuilt_ = false;
    MatchViewerProjectionPtr decoratedFrom_;
    std::uint64_t decoratedRevision_ = 0;
    MatchViewerProjectionPtr decorated_;
    std::optional<std::pair<bool, bool>> tickerDecision_;
    std::shared_ptr<const std::vector<MatchPresentationPlan>> refreshedPlans_;
    std::optional<std::string> refreshedId_;
};

// The playback state in the form the court scene takes.
struct Match3dPlaybackInput {
    double playbackRate = 1;
    std::shared_ptr<const ui::Json> presentation;
    double cursor = 0;
    bool playing = false;
    std::int64_t seekRevision = 0;

    // The bridge's memo: the last presentation, its JSON and the last input.
    struct Memo {
        std::optional<MatchPresentation> presentation;
        std::shared_ptr<const ui::Json> json;
        std::shared_ptr<const Match3dPlaybackInput> input;
    };
    // The same input object while nothing the scene sees has changed.
    static std::shared_ptr<const Match3dPlaybackInput> of(Memo& memo, const MatchViewerPlayback& playback);
};

// "m:ss" of whole seconds.
std::string formatRemaining(std::int64_t seconds);

}  // namespace hv
