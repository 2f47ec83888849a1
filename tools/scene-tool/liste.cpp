/*
 * Turns a scene file's bytes into a listing, or into the engine's refusal message when reading
 * throws SceneInvalide.
 */
#include "liste.h"

#include <cstdint>

#include "dump.h"
#include "engine/scene_charge.h"
#include "engine/scene_fichier.h"

namespace korv::scenetool {

Listage ListeOctets(std::string_view octets) {
    engine::OptionsLecture options;
    // Returning true for every version number means the version alone never refuses the bytes.
    options.accepterVersionInconnue = [](std::int32_t) { return true; };
    try {
        const auto scene = engine::LitScene(
            {reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()}, options);
        return {true, DumpScene(scene)};
    } catch (const engine::SceneInvalide& e) {
        return {false, engine::MessageEchecScene(e)};
    }
}

}  // namespace korv::scenetool
