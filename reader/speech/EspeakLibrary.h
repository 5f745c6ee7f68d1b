#pragma once

#include "reader/speech/SynthesisProtocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The espeak-ng library of this process.
namespace EspeakLibrary {

// Receives each step of a synthesis: the step's events, then its audio. False stops the synthesis.
using Sink = std::function<bool(const std::vector<EngineEvent>& events, const std::int16_t* samples,
                                std::size_t count)>;

// The one user of the library in this process; only a holder can call it. The library's state is
// per process and a synthesis keeps it from step to step, while its user may wait inside a step
// until its audio is played: a second user could neither run between the steps nor wait its turn.
class Claim {
public:
    // Nothing while another holder has the library.
    static std::unique_ptr<Claim> take();
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // The library's sample rate, or 0 when it cannot start; it starts on the first call.
    int initialize();
    // Speaks the request into the sink, on the calling thread.
    void speak(const SynthesisRequest& request, const Sink& sink);

private:
    Claim() = default;
};

} // namespace EspeakLibrary
