/*
 * Plays a clip on one main voice and any number of overlapping one-shots, tracking by the audio
 * system's real time what should still be sounding. Each play takes a fresh voice number, is
 * recorded, and goes to the output if there is one, so the bookkeeping works the same without
 * sound. Volume and mute are kept apart and combined only when a level is sent out.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem& Audio() {
    return World::Current().audio();
}
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float v) {
    volume_ = ClampVolume(v);
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::SetPitch(float p) {
    pitch_ = ClampPitch(p);
    AudioOutput* out = Audio().output();
    if (out && playing_) out->SetPitch(voice_, pitch_);
}

// Without an output nothing is sent, but the fields keep their values and the next play uses them.
void AudioSource::ApplyVolume() {
    AudioOutput* out = Audio().output();
    if (!out) return;
    if (playing_) out->SetVolume(voice_, Effective(volume_));
    DropEndedOneShots();
    for (const OneShot& s : oneShots_) out->SetVolume(s.voice, Effective(volume_ * s.volumeScale));
}

// One-shots give no end signal here; their stored end time alone decides when they leave the list.
void AudioSource::DropEndedOneShots() {
    const double now = Audio().realTime();
    std::erase_if(oneShots_, [now](const OneShot& s) { return now + kClockSlack >= s.endsAt; });
}

void AudioSource::Play(int slot) {
    if (!clip) return;
    // Playing a paused source resumes it where it was, unless its clip has been changed.
    if (playing_ && pausedAt_ >= 0 && playingClip_ == clip) {
        UnPause();
        return;
    }
    Stop();
    AudioSystem& a = Audio();
    voice_ = a.NewVoice();
    startedAt_ = a.realTime();
    pausedAt_ = -1;
    // Kept apart from `clip` and `loop`, which may be reassigned while this voice sounds;
    // isPlaying goes by what was started.
    playingClip_ = clip;
    playingLoop_ = loop;
    playing_ = true;
    a.Record(*clip, slot, loop, Effective(volume_));
    if (AudioOutput* out = a.output()) {
        out->Play(voice_, *clip, loop, Effective(volume_));
        if (pitch_ != 1) out->SetPitch(voice_, pitch_);
    }
}

void AudioSource::PlayOneShot(const ClipRef& shot, float volumeScale, int slot) {
    if (!shot) return;
    AudioSystem& a = Audio();
    const std::uint64_t v = a.NewVoice();
    const float scale = ClampVolume(volumeScale);
    const float vol = Effective(volume_ * scale);
    DropEndedOneShots();
    // The scale is stored without volume or mute, so a later change can work out the level afresh:
    // volume 0.5 and scale 0.8 give 0.4, and unmuting brings that back.
    oneShots_.push_back(OneShot{v, a.realTime() + shot->length, scale});
    a.Record(*shot, slot, false, vol);
    if (a.output()) a.output()->Play(v, *shot, false, vol);
}

void AudioSource::Stop() {
    // Also reached from OnDestroy, when there may be no current world to ask for its audio.
    if (!World::HasCurrent()) return;
    AudioSystem& a = Audio();
    if (AudioOutput* out = a.output()) {
        if (playing_) out->Stop(voice_);
        DropEndedOneShots();
        for (const OneShot& s : oneShots_) out->Stop(s.voice);
    }
    oneShots_.clear();
    playing_ = false;
    pausedAt_ = -1;
}

void AudioSource::Pause() {
    if (!playing_ || pausedAt_ >= 0) return;
    pausedAt_ = Audio().realTime();
    if (Audio().output()) Audio().output()->Pause(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || pausedAt_ < 0) return;
    // Moves the start on by the length of the pause: started at 8, paused at 10 and resumed at 15,
    // it becomes 13, so 2 seconds still count as played.
    startedAt_ += Audio().realTime() - pausedAt_;
    pausedAt_ = -1;
    if (Audio().output()) Audio().output()->Pause(voice_, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || pausedAt_ >= 0) return false;
    if (playingLoop_) return true;
    return Audio().realTime() + kClockSlack < startedAt_ + playingClip_->length;
}

}  // namespace engine
