/*
 * Synthesises the game's sounds from sine waves, triangle waves and noise, with no recorded input.
 * soundJobs pairs each output path with a function that computes its samples when called. Music,
 * jingles and chimes are lists of notes that renderLoop mixes through voiceSample; the other
 * effects fill their buffers sample by sample. Each path ends in normalised, so the mixing code
 * may add layers without watching the level. Noise generators are local and start from a fixed
 * seed, so jobs share no state, can run in any order and give the same samples each time.
 */
#include "Sounds.h"

#include "OggWriter.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

constexpr float kTau = 6.2831853f;

using Samples = std::vector<float>;

Samples silence(float seconds) {
    return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// Deterministic white noise.
struct Noise {
    unsigned state = 12345;
    // Steps a linear congruential generator whose unsigned overflow wraps by definition. Sixteen
    // middle bits, 0 to 65535, are divided by 32768 and shifted down, giving values from -1 to
    // just under 1.
    float next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xffff) / 32768.0f - 1.0f;
    }
};

// Equal temperament around note 69 at 440 Hz: twelve semitones double the frequency, so 81 gives
// 880 Hz and 60 about 261.6 Hz.
float midiToHz(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

enum class Voice { Pluck, Bass, Pad, Lead, Bell, Kick, Hat };

// Returns one sample of a voice at t seconds after the note began. Nothing is remembered between
// calls except the noise state, which only Hat advances. Kick and Hat ignore hz.
float voiceSample(Voice v, float hz, float t, float length, Noise& noise) {
    // Falls from 1 to 0 over the last 50 ms before length and stays 0 after it, so a voice that
    // uses it ends without a jump. Bell and Hat rely on their exponential decay instead.
    const float release = std::clamp((length - t) / 0.05f, 0.0f, 1.0f);
    switch (v) {
        case Voice::Pluck:
            return (std::sin(kTau * hz * t) + 0.35f * std::sin(2 * kTau * hz * t)) *
                   std::exp(-t * 5.0f) * release;
        case Voice::Bass: {
            const float phase = std::fmod(hz * t, 1.0f);
            // Maps phase 0 to 1, 0.5 to -1 and back, a triangle wave between -1 and 1.
            const float triangle = 4 * std::fabs(phase - 0.5f) - 1;
            return triangle * std::exp(-t * 2.5f) * release;
        }
        case Voice::Pad: {
            const float attack = std::min(t / 0.3f, 1.0f);
            // The second sine is 0.5% sharp, so the pair drifts in and out of step: at 440 Hz they
            // beat 2.2 times a second.
            return (std::sin(kTau * hz * t) + std::sin(kTau * hz * 1.005f * t) +
                    0.3f * std::sin(2 * kTau * hz * t)) *
                   0.4f * attack * release;
        }
        case Voice::Lead: {
            float s = 0;
            // Odd harmonics 1, 3, 5 and 7 at strength 1/k are the start of a square wave's series,
            // which gives a hollow, bright tone.
            for (int k = 1; k <= 7; k += 2) {
                s += std::sin(k * kTau * hz * t) / k;
            }
            return s * 0.8f * std::min(t / 0.01f, 1.0f) * std::exp(-t * 1.5f) * release;
        }
        case Voice::Bell:
            return (std::sin(kTau * hz * t) + 0.5f * std::sin(2.76f * kTau * hz * t) +
                    0.25f * std::sin(5.4f * kTau * hz * t)) *
                   std::exp(-t * 4.0f) * std::min(t / 0.003f, 1.0f);
        case Voice::Kick: {
            // f starts at 140 and drops quickly towards 50, which makes the thud.
            const float f = 50 + 90 * std::exp(-t * 25);
            return std::sin(kTau * f * t) * std::exp(-t * 9) * release;
        }
        case Voice::Hat:
            return noise.next() * std::exp(-t * 60) * 0.5f;
    }
    return 0;
}

// One event for renderLoop. Start and duration are in beats, so the tempo is applied only when
// rendering; midi is a note number, and volume scales the voice before mixing.
struct Note {
    float beat;
    float beats;
    int midi;
    Voice voice;
    float volume;
};

// Renders notes over a loop of the given number of beats; tails that run past the end wrap
// to the start, so the loop plays seamlessly.
Samples renderLoop(const std::vector<Note>& notes, float bpm, float beats, bool wrap) {
    const float beatSeconds = 60.0f / bpm;
    Samples out(static_cast<std::size_t>(beats * beatSeconds * kSampleRate), 0.0f);
    // One generator serves the whole render, so successive hats get different noise. Reordering
    // the notes therefore changes which noise each hat receives.
    Noise noise;
    for (const Note& n : notes) {
        const float length = n.beats * beatSeconds;
        const auto start = static_cast<std::size_t>(n.beat * beatSeconds * kSampleRate);
        // Rendering goes on 0.6 s past the written length to leave room for the tail. The voice is
        // told the note lasts 0.5 s longer, so its release fade is over before the samples stop.
        const auto count = static_cast<std::size_t>((length + 0.6f) * kSampleRate);
        const float hz = midiToHz(n.midi);
        for (std::size_t i = 0; i < count; ++i) {
            const float t = i / static_cast<float>(kSampleRate);
            if (t > length + 0.6f) {
                break;
            }
            std::size_t at = start + i;
            if (at >= out.size()) {
                if (!wrap) {
                    break;
                }
                // The modulo also copes with a tail longer than the whole loop. It needs a
                // non-empty buffer, so a wrapped render must have a length above zero.
                at %= out.size();
            }
            // Adds rather than assigns, because chords, drums and wrapped tails overlap. Sums may
            // go beyond 1 until the caller normalises them.
            out[at] += n.volume * voiceSample(n.voice, hz, t, length + 0.5f, noise);
        }
    }
    return out;
}

// Scales the loudest sample, of either sign, to peak: with a top of 2.0 and a peak of 0.7,
// everything is multiplied by 0.35. All-zero or empty input comes back unchanged, which avoids
// dividing by zero.
Samples normalised(Samples s, float peak) {
    float top = 0;
    for (float v : s) {
        top = std::max(top, std::fabs(v));
    }
    if (top > 0) {
        for (float& v : s) {
            v *= peak / top;
        }
    }
    return s;
}

Samples append(Samples a, const Samples& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A song loop: the chords twice over as bass, pad and arpeggio, a beat, and the melody
// played once as written and once answered (its second half a step higher), so the loop
// runs long enough not to tire.
Samples song(float bpm, const std::vector<std::vector<int>>& chords, const std::vector<int>& melody,
             bool drums, Voice melodyVoice) {
    std::vector<Note> notes;
    const float bar = 4;
    const std::size_t bars = chords.size() * 2;
    for (std::size_t c = 0; c < bars; ++c) {
        const float at = c * bar;
        const auto& chord = chords[c % chords.size()];
        notes.push_back({at, 2, chord[0] - 12, Voice::Bass, 0.5f});
        notes.push_back({at + 2, 2, chord[0] - 12, Voice::Bass, 0.45f});
        for (int tone : chord) {
            notes.push_back({at, bar, tone, Voice::Pad, 0.12f});
        }
        for (int step = 0; step < 8; ++step) {
            // Climbs through the chord on the first round and runs backwards on the second. With
            // three tones the indices are 0,1,2,0,1,2,0,1 and then 1,0,2,1,0,2,1,0.
            const int tone = chord[(c < chords.size() ? step : 7 - step) % chord.size()];
            notes.push_back({at + step * 0.5f, 0.5f, tone + 12, Voice::Pluck, 0.12f});
        }
        if (drums) {
            for (int b = 0; b < 4; ++b) {
                notes.push_back({at + b, 0.5f, 40, Voice::Kick, b % 2 == 0 ? 0.6f : 0.35f});
                notes.push_back({at + b + 0.5f, 0.25f, 0, Voice::Hat, 0.25f});
            }
        }
    }
    const std::size_t half = melody.size() / 2;
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < melody.size(); ++i) {
            if (melody[i] > 0) {
                // Two semitones up, for the second half of the second pass only.
                const int answer = (pass == 1 && i >= half) ? 2 : 0;
                notes.push_back({(pass * melody.size() + i) * 1.0f, 0.9f, melody[i] + answer,
                                 melodyVoice, 0.22f});
            }
        }
    }
    return normalised(renderLoop(notes, bpm, bar * bars, true), 0.7f);
}

// Plays the tones one after another, holding the last for 3 beats over a pad an octave lower, then
// adds tail seconds of silence. At 120 bpm a beat is 0.5 s, so six tones at step 0.5 take 6 beats
// or 3 s, and a tail of 2 makes 5 s.
Samples jingle(const std::vector<int>& tones, float step, Voice voice, float tail) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const bool last = i + 1 == tones.size();
        notes.push_back({i * step, last ? 3.0f : step, tones[i], voice, 0.5f});
        if (last) {
            notes.push_back({i * step, 3.0f, tones[i] - 12, Voice::Pad, 0.4f});
        }
    }
    const float beats = tones.size() * step + 3.0f;
    return append(normalised(renderLoop(notes, 120, beats, false), 0.8f), silence(tail));
}

Samples click() {
    Samples s(static_cast<std::size_t>(0.07f * kSampleRate));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        s[i] = (std::sin(kTau * 1400 * t) * 0.7f + noise.next() * 0.2f) * std::exp(-t * 70);
    }
    return normalised(s, 0.8f);
}

// A short clean tone for an obstacle close to the car, soft at both ends so it never clicks.
Samples beep() {
    Samples s(static_cast<std::size_t>(0.06f * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        // Distance to the nearer end divided by 8 ms, capped at 1: the gain is 0.5 at 4 ms and
        // full through the middle.
        const float edge = std::min(1.f, std::min(t, 0.06f - t) / 0.008f);
        s[i] = std::sin(kTau * 1760 * t) * edge;
    }
    return normalised(s, 0.6f);
}

Samples whoosh() {
    Samples s(static_cast<std::size_t>(0.4f * kSampleRate));
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        const float cutoff = 0.05f + 0.3f * std::sin(t / 0.4f * 3.14159f);
        // A one-pole low-pass filter: low moves a fraction of the way to each new noise value. The
        // fraction swells from 0.05 to 0.35 at mid-sound and back, so the hiss brightens and dulls
        // along with its volume.
        low += cutoff * (noise.next() - low);
        s[i] = low * std::sin(t / 0.4f * 3.14159f);
    }
    return normalised(s, 0.6f);
}

Samples engineTone(float seconds, float startHz, float endHz, float rumble) {
    Samples s(static_cast<std::size_t>(seconds * kSampleRate));
    Noise noise;
    float phase = 0;
    float low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        const float hz = startHz + (endHz - startHz) * t / seconds;
        // Phase is summed in cycles instead of computed as hz * t, so it stays continuous while
        // the pitch glides from startHz to endHz.
        phase += hz / kSampleRate;
        low += 0.1f * (noise.next() - low);
        // Modulates the volume between 0.2 and 1.0 at half the engine's frequency, giving an
        // uneven throb.
        const float firing = 0.6f + 0.4f * std::sin(kTau * phase * 0.5f);
        s[i] = (std::sin(kTau * phase) + 0.5f * std::sin(2 * kTau * phase) +
                0.25f * std::sin(3 * kTau * phase)) *
                   firing +
               low * rumble;
    }
    return s;
}

Samples engineLoop() {
    // Whole-hertz partials repeat exactly every second, so the loop has no seam.
    Samples s = engineTone(1.0f, 56, 56, 0.0f);
    return normalised(s, 0.45f);
}

Samples engineStart() {
    Samples crank(static_cast<std::size_t>(0.6f * kSampleRate));
    Noise noise;
    for (std::size_t i = 0; i < crank.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        // Keeps only the positive half of a 9 Hz sine and narrows it with the fourth power,
        // leaving short bursts with gaps between them, like a starter motor turning.
        const float pulse = std::pow(std::max(0.0f, std::sin(kTau * 9 * t)), 4.0f);
        crank[i] = (noise.next() * 0.4f + std::sin(kTau * 90 * t)) * pulse * 0.6f;
    }
    Samples roar = engineTone(0.8f, 110, 56, 0.3f);
    for (std::size_t i = 0; i < roar.size(); ++i) {
        // Fades in over 50 ms, so the roar starts from zero after the cranking, and sinks to half
        // volume by its end. Its pitch lands on 56 Hz, the same as engineLoop.
        roar[i] *= std::min(1.0f, i / (0.05f * kSampleRate)) * (1.0f - 0.5f * i / roar.size());
    }
    // Normalising after joining keeps the balance between crank and roar.
    return normalised(append(crank, roar), 0.8f);
}

Samples crash() {
    Samples s(static_cast<std::size_t>(0.9f * kSampleRate));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = i / static_cast<float>(kSampleRate);
        const float thump = std::sin(kTau * (40 + 60 * std::exp(-t * 20)) * t) * std::exp(-t * 8);
        // The three frequencies are not multiples of a common audible note, so they ring like
        // struck metal. This part decays slowest and outlasts the thump and the noise burst.
        const float metal =
            (std::sin(kTau * 523 * t) + std::sin(kTau * 811 * t) + std::sin(kTau * 1307 * t)) *
            std::exp(-t * 6) * 0.3f;
        s[i] = thump + metal + noise.next() * std::exp(-t * 12) * 0.9f;
    }
    return normalised(s, 0.9f);
}

Samples chime(int midi) {
    std::vector<Note> notes = {{0, 1.2f, midi, Voice::Bell, 0.6f},
                               {0, 1.2f, midi + 12, Voice::Bell, 0.2f}};
    return normalised(renderLoop(notes, 120, 1.6f, false), 0.7f);
}

}  // namespace

std::vector<SoundJob> soundJobs() {
    // Chords as MIDI notes; melodies one note a beat, 0 for a rest.
    const std::vector<std::vector<int>> menuChords = {
        {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const std::vector<int> menuTune = {72, 0, 76, 74, 72, 0, 69, 0, 69, 72, 71, 69, 67, 0, 71, 0};
    const std::vector<std::vector<int>> dayChords = {
        {62, 66, 69}, {67, 71, 74}, {64, 67, 71}, {69, 73, 76}};
    const std::vector<int> dayTune = {74, 78, 81, 78, 79, 0, 74, 0, 76, 79, 83, 79, 81, 0, 76, 0};
    const std::vector<std::vector<int>> nightChords = {
        {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
    const std::vector<int> nightTune = {69, 0, 0, 72, 71, 0, 67, 0, 69, 0, 0, 64, 68, 0, 0, 0};
    // The song jobs capture by value because they can be called after this function has returned,
    // when the chord and tune vectors no longer exist.
    return {
        {"sound/BGMusic.ogg", [=] { return song(112, menuChords, menuTune, true, Voice::Pluck); }},
        {"sound/bgw.ogg", [=] { return song(128, dayChords, dayTune, true, Voice::Lead); }},
        {"sound/bgwNight.ogg",
         [=] { return song(84, nightChords, nightTune, false, Voice::Bell); }},
        {"sound/final_winner.ogg",
         [] {
             return jingle({72, 76, 79, 84, 79, 84}, 0.5f, Voice::Lead, 2.0f);
         }},
        {"sound/gameOver.ogg",
         [] {
             return jingle({67, 66, 65, 64}, 1.0f, Voice::Lead, 2.5f);
         }},
        {"sound/carSound.ogg", [] { return engineLoop(); }},
        {"sound/engineStart.ogg", [] { return engineStart(); }},
        {"sound/crash.ogg", [] { return crash(); }},
        {"sound/ButtonSound.ogg", [] { return click(); }},
        {"sound/nearBeep.ogg", [] { return beep(); }},
        {"sound/sfx_scroll3.ogg", [] { return whoosh(); }},
        {"sound/sfx_star1.ogg", [] { return chime(84); }},
        {"sound/sfx_star2.ogg", [] { return chime(88); }},
        {"sound/sfx_star3.ogg", [] { return chime(91); }},
    };
}

}  // namespace gen
