#include "src/screens/match/narration/klaxo_replay.h"

namespace hv {

void KlaxoReplay::update(KlaxoReplaySource source) {
    if (disposed_) return;
    source_ = std::move(source);
}

void KlaxoReplay::seek(double seconds) {
    if (disposed_ || !source_ || !source_->seek) return;
    const auto seekTo = source_->seek;  // the call may replace the source
    seekTo.call(seconds);
}

void KlaxoReplay::goLive() {
    if (disposed_ || !source_ || !source_->goLive) return;
    const auto goLiveNow = source_->goLive;
    goLiveNow.call();
}

void KlaxoReplay::dispose() {
    if (disposed_) return;
    disposed_ = true;
    source_.reset();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
