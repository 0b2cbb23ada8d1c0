#pragma once
// GLSL bodies (no #version line) of the scene shaders: the lit/unlit mesh shader with GPU
// skinning and blend shape 0, and the six-sided sky, which lies on the far plane (depth 1).

namespace render {

constexpr int kMaxBones = 32;

// Compiled in variants by prepending defines: SKINNED (GPU skinning with uBones), SHAPED (blend
// shape 0), CUTOUT (texels below half alpha are dropped). A variant without CUTOUT has no
// `discard` at all, so a software rasteriser can test depth before it shades; one without SKINNED
// spends nothing on bones.
inline const char* kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec4 uUvST;  // xy scale, zw offset
#ifdef SKINNED
layout(location = 3) in vec4 aBoneIndex;
layout(location = 4) in vec4 aBoneWeight;
uniform int uBoneCount;
uniform mat4 uBones[32];
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#endif
#ifdef SHAPED
layout(location = 5) in vec3 aShapeDelta;
layout(location = 6) in vec3 aShapeNormal;
uniform float uShapeWeight;  // 0 to 1
#endif
uniform int uLit;
uniform vec3 uLightDir;  // world direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// The light is worked out per vertex: the scene's faces are flat, so every pixel of a face gets
// the same value a per-pixel sum would give, at a fraction of the work per pixel.
out vec3 vLightFront;
out vec3 vLightBack;  // for the back of two-sided faces
out vec2 vUv;
void main() {
#ifdef SHAPED
    vec3 p = aPos + aShapeDelta * uShapeWeight;
    vec3 n = aNormal + aShapeNormal * uShapeWeight;
#else
    vec3 p = aPos;
    vec3 n = aNormal;
#endif
#ifdef SKINNED
    mat4 m = mat4(0.0);
    for (int k = 0; k < 4; ++k) {
        int i = clamp(int(aBoneIndex[k] + 0.5), 0, uBoneCount - 1);
        m += uBones[i] * aBoneWeight[k];
    }
    vec4 world = m * vec4(p, 1.0);
    vec3 worldNormal = mat3(m) * n;
#else
    vec4 world = uModel * vec4(p, 1.0);
    vec3 worldNormal = uNormalMat * n;
#endif
    gl_Position = uViewProj * world;
    if (uLit == 1) {
        float len = length(worldNormal);
        vec3 nrm = len > 1e-6 ? worldNormal / len : vec3(0.0, 1.0, 0.0);
        float d = dot(nrm, -uLightDir);
        vLightFront = uAmbient + uLightColor * max(d, 0.0);
        vLightBack = uAmbient + uLightColor * max(-d, 0.0);
    } else {
        vLightFront = vec3(1.0);
        vLightBack = vec3(1.0);
    }
    vUv = aUv * uUvST.xy + uUvST.zw;
}
)";

inline const char* kMeshFragment = R"(
precision mediump float;
in vec3 vLightFront;
in vec3 vLightBack;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uOpaqueAlpha;  // 1: alpha forced to 1, 0: kept
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
#ifdef CUTOUT
    if (c.a < 0.5) discard;
#endif
    c.rgb *= gl_FrontFacing ? vLightFront : vLightBack;
    c.a = max(c.a, uOpaqueAlpha);
    fragColor = c;
}
)";

inline const char* kSkyVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;  // rotation-only view
out vec2 vUv;
void main() {
    vec4 p = uViewProj * vec4(aPos, 1.0);
    gl_Position = p.xyww;
    vUv = aUv;
}
)";

inline const char* kSkyFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTex, vUv).rgb * uTint.rgb, 1.0);
}
)";

}  // namespace render
