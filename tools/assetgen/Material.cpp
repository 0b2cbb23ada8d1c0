/*
 * Turns a Material into indented JSON and stores it under Mtls/. The texture check asks the Output
 * what has been written so far, so textures have to be written before the materials that name
 * them.
 */
#include "tools/assetgen/Material.h"

#include <nlohmann/json.hpp>

namespace assetgen {

std::string MaterialJson(const Material& m) {
    nlohmann::ordered_json j;
    j["shader"] = m.shader;
    j["mainTexture"] = m.mainTexture;
    j["color"] = {m.color[0], m.color[1], m.color[2], m.color[3]};
    j["transparency"] = m.transparency;
    j["twoSided"] = m.twoSided;
    return j.dump(2) + "\n";
}

bool WriteMaterial(Output& out, const Material& m) {
    // A missing texture is noted as an error, yet the material is still written.
    if (!m.mainTexture.empty() && !out.Has(m.mainTexture + ".png"))
        out.Fail("material " + m.name + " names a missing texture " + m.mainTexture);
    return out.WriteText("Mtls/" + m.name + ".json", MaterialJson(m));
}

}  // namespace assetgen
