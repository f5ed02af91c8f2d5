/*
 * Holds the place of a sound output while the real one opens on another thread. Until then
 * requests are recorded in waiting_, at most one entry a voice, and in master_; Poll replays them
 * into the output, and later calls are forwarded to it. If the opener answers no output, what was
 * kept is dropped.
 */
#include "platform/backend/audio/LateAudioOutput.h"

#include <algorithm>

namespace backend {

void LateAudioOutput::Open() {
    if (!open_) return;
    opening_ = std::async(std::launch::async, [open = std::move(open_)] {
        Opened o;
        o.output = open(o.warning);
        return o;
    });
    // A moved-from std::function has no specified content, so it is emptied by hand; the test
    // above relies on that to start only one thread.
    open_ = nullptr;
}

LateAudioOutput::~LateAudioOutput() {
    // The device is closed on this thread, after the opening one has finished.
    if (opening_.valid()) opening_.wait();
}

std::optional<std::string> LateAudioOutput::Poll() {
    // The future is invalid both before Open and after get(), so either way there is nothing to
    // take.
    if (!opening_.valid() ||
        opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    Opened o = opening_.get();
    // Set even when the output is null, so that Play stops queueing sounds that nothing would ever
    // start.
    taken_ = true;
    output_ = std::move(o.output);
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    if (output_) {
        // Goes first, so that no replayed voice starts at the wrong loudness.
        if (master_) output_->SetMasterVolume(*master_);
        const Clock::time_point now = Clock::now();
        for (const Waiting& w : waiting) {
            if (!w.loop && now - w.asked > kOneShotKept) continue;
            output_->Play(w.voice, w.clip, w.loop, w.volume);
            if (w.pitch != 1) output_->SetPitch(w.voice, w.pitch);
            if (w.paused) output_->Pause(w.voice, true);
        }
    }
    // An empty warning still comes back as a string, not nullopt: the caller can tell "taken" from
    // "not yet".
    return std::move(o.warning);
}

std::optional<std::string> LateAudioOutput::Wait() {
    if (opening_.valid()) opening_.wait();
    return Poll();
}

LateAudioOutput::Waiting* LateAudioOutput::Find(std::uint64_t voice) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [voice](const Waiting& w) { return w.voice == voice; });
    return it == waiting_.end() ? nullptr : &*it;
}

void LateAudioOutput::Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop,
                           float volume) {
    if (output_) return output_->Play(voice, clip, loop, volume);
    if (opened()) return;
    // With no output yet this only erases the voice's older entry, so Find has one match at most.
    Stop(voice);
    waiting_.push_back({voice, clip, loop, volume, false, Clock::now()});
}

void LateAudioOutput::Stop(std::uint64_t voice) {
    if (output_) return output_->Stop(voice);
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
}

void LateAudioOutput::Pause(std::uint64_t voice, bool paused) {
    if (output_) return output_->Pause(voice, paused);
    if (Waiting* w = Find(voice)) w->paused = paused;
}

void LateAudioOutput::SetVolume(std::uint64_t voice, float volume) {
    if (output_) return output_->SetVolume(voice, volume);
    if (Waiting* w = Find(voice)) w->volume = volume;
}

void LateAudioOutput::SetMasterVolume(float volume) {
    if (output_) return output_->SetMasterVolume(volume);
    master_ = volume;
}

void LateAudioOutput::SetPitch(std::uint64_t voice, float pitch) {
    if (output_) return output_->SetPitch(voice, pitch);
    if (Waiting* w = Find(voice)) w->pitch = pitch;
}

}  // namespace backend
