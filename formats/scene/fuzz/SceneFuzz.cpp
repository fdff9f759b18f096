// libFuzzer target: the scene reader on any bytes. It must never crash, hang or exhaust
// memory, and whatever it accepts must be a scene that writes and reads back as itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SceneContent scene;
    SceneFileError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ReadSceneText(text, scene, error))
    {
        if (error.message.empty())
            std::abort(); // every refusal says why
        return 0;
    }
    std::string written;
    if (!WriteSceneText(SourceOf(scene), written, error))
        std::abort(); // what was read is finite and can be written
    SceneContent again;
    if (!ReadSceneText(written, again, error))
        std::abort(); // what is written is read
    std::string rewritten;
    if (!WriteSceneText(SourceOf(again), rewritten, error) || rewritten != written)
        std::abort(); // and is the same scene
    return 0;
}
