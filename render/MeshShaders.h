#pragma once
// GLSL bodies (no #version line) of the scene shaders: the lit/unlit mesh shader with GPU
// skinning and blend shape 0, and the six-sided sky.

namespace render {

constexpr int kMaxBones = 32;

inline const char* kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aBoneIndex;
layout(location = 4) in vec4 aBoneWeight;
layout(location = 5) in vec3 aShapeDelta;
layout(location = 6) in vec3 aShapeNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform int uSkinned;
uniform int uBoneCount;
uniform mat4 uBones[32];
uniform float uShapeWeight;  // 0 to 1
uniform vec4 uUvST;          // xy scale, zw offset
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec3 p = aPos + aShapeDelta * uShapeWeight;
    vec3 n = aNormal + aShapeNormal * uShapeWeight;
    vec4 world;
    vec3 worldNormal;
    if (uSkinned == 1) {
        mat4 m = mat4(0.0);
        for (int k = 0; k < 4; ++k) {
            int i = clamp(int(aBoneIndex[k] + 0.5), 0, uBoneCount - 1);
            m += uBones[i] * aBoneWeight[k];
        }
        world = m * vec4(p, 1.0);
        worldNormal = mat3(m) * n;
    } else {
        world = uModel * vec4(p, 1.0);
        worldNormal = uNormalMat * n;
    }
    gl_Position = uViewProj * world;
    vNormal = worldNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
}
)";

inline const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;  // world direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uAlphaCut;  // fragments below are dropped; 0 = none
uniform int uOpaqueAlpha;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    if (c.a < uAlphaCut) discard;
    if (uLit == 1) {
        vec3 n = vNormal;
        float len = length(n);
        n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
        if (!gl_FrontFacing) n = -n;
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    if (uOpaqueAlpha == 1) c.a = 1.0;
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
