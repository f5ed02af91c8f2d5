/*
 * Holds the listener volume and the log of plays, both kept whether or not an output is attached.
 * Log entries take their two times from the world's clocks, which this code only reads.
 */
#include "platform/engine/audio/AudioSystem.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

void AudioSystem::SetOutput(std::shared_ptr<AudioOutput> out) {
    output_ = std::move(out);
    // A new output knows nothing of volumes set before it came, so it is given the current one.
    if (output_) output_->SetMasterVolume(listenerVolume_);
}

void AudioSystem::SetListenerVolume(float v) {
    listenerVolume_ = ClampVolume(v);
    if (output_) output_->SetMasterVolume(listenerVolume_);
}

void AudioSystem::Record(const AudioClip& clip, int slot, bool loop, float volume) {
    plays_.push_back(PlayRecord{time_.realTime, time_.gameTime, clip.name, slot, loop, volume});
}

double AudioSystem::realTime() const {
    return time_.realTime;
}

float AudioListener::volume() {
    return World::Current().audio().listenerVolume();
}
void AudioListener::SetVolume(float v) {
    World::Current().audio().SetListenerVolume(v);
}

}  // namespace engine
