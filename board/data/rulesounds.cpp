#include "rulesounds.h"

#include <cstring>
#include <string>

#include "dialogs_art.h"
#include "records/boardtables.h"
#include "synth.h"

using namespace dg;

namespace {

constexpr int kRate = 11025;

// Falling or rising runs of notes, a short fanfare or a challenge's call.
Bytes Notes(const std::vector<double>& freqs, double step, uint64_t seed) {
    synth::Wave w = synth::silence(kRate, step * double(freqs.size()) + 0.3);
    for (size_t i = 0; i < freqs.size(); ++i)
        synth::mix(w, synth::tone(kRate, step * 1.4, freqs[i], freqs[i], 0.5f), size_t(double(i) * step * kRate));
    synth::mix(w, synth::babble(kRate, 0.2, 120 + double(seed % 40), seed, 0.1f), 0);
    synth::normalise(w, 0.8f);
    return wav(w, kRate, 8);
}

}  // namespace

void PutRulesSounds(Tree& t) {
    // Every narration of the table that the rides and the sector table do
    // not write already: short babble in the narrator's voice.
    for (int n = NARRATION_FIRST; n <= NARRATION_LAST; ++n) {
        const char* file = GetNarration(n);
        if (!file || std::strncmp(file, ".\\SOUND\\", 8) != 0) continue;
        const std::string name = file + 8;
        if (name.rfind("TRN", 0) == 0 || name.rfind("BB", 0) == 0 || boarddlg::writes_sound(name)) continue;
        synth::Wave w = synth::babble(kRate, 0.9 + double(n % 4) * 0.25, 130 + double(n % 7) * 6, uint64_t(n) * 7919);
        synth::normalise(w, 0.8f);
        t.put(Root::Disc, kMeta + "/SOUND/" + name, wav(w, kRate, 8));
    }
    // The goal items found: three rising phrases.
    t.put(Root::Disc, kMeta + "/SOUND/RSC1.WAV", Notes({392, 494, 587}, 0.16, 1));
    t.put(Root::Disc, kMeta + "/SOUND/RSC2.WAV", Notes({440, 554, 659}, 0.16, 2));
    t.put(Root::Disc, kMeta + "/SOUND/RSC3.WAV", Notes({523, 659, 784, 1047}, 0.2, 3));
    // The challenge: the second hero's call (MSC18), the first's (MSC19).
    t.put(Root::Disc, kMeta + "/SOUND/MSC18.WAV", Notes({659, 587, 523, 659, 784}, 0.14, 18));
    t.put(Root::Disc, kMeta + "/SOUND/MSC19.WAV", Notes({330, 294, 262, 330, 392}, 0.14, 19));
}
