// Land files: any bytes either parse into a map of exactly width * height * width codes or give
// an error, and a parsed land meshes without touching memory outside its arrays.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lands/ChunkFile.h"
#include "lands/ChunkMesher.h"
#include "lands/LandSight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zendra::ChunkFileResult r = zendra::ParseChunkFile(std::span<const uint8_t>(data, size));
    if (!r.data) {
        if (r.error.empty()) __builtin_trap();
        return 0;
    }
    const auto& d = *r.data;
    if (d.map.size() != static_cast<size_t>(d.width) * d.height * d.width || d.map.size() + 2 > size) __builtin_trap();
    // Keep the meshing to small lands: a big one is sound, only slow for the fuzzer.
    if (d.width <= 24 && d.height <= 16) {
        zendra::ChunkVoxels v(d.width, d.height);
        v.CopyInside(d.map);
        v.PadWithGround(0.0f);
        zendra::MeshArrays out, sorted;
        zendra::MeshChunk(v, out);
        for (int32_t i : out.tris)
            if (i < 0 || static_cast<size_t>(i) >= out.verts.size()) __builtin_trap();
        // What a viewer outside sees: the same faces, the walled-in ones last.
        std::vector<uint8_t> seen;
        zendra::SeenCells(v, size > 2 ? uint64_t{data[size - 1]} << 8 : 0, seen);
        zendra::MeshRuns runs;
        zendra::MeshChunk(v, sorted, 0, seen, &runs);
        if (sorted.FaceCount() != out.FaceCount() || runs.solidSeen > runs.solid || runs.solid != out.FaceCount())
            __builtin_trap();
    }
    return 0;
}
