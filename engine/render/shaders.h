#pragma once
// GLSL 3.30 sources of the forward renderer. Vertex attribute slots are shared by every
// program: 0 position, 1 normal, 2 colour, 3 uv.
//
// Lighting works in the engine's world space (left-handed, y up); only the view-projection
// matrix mirrors z for OpenGL, so no normal or light direction ever needs flipping here.
namespace engine::shaders {

// The shader strings spell these slots out as literal numbers in their layout qualifiers, so a
// change here must be repeated there. Sprites leave slot 1 unused and the depth shader reads only
// slot 0.
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kColor = 2;
inline constexpr int kUV = 3;

// ---- lit / unlit surfaces ------------------------------------------------------------------

inline constexpr const char* kVersion = "#version 330 core\n";

inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    vShadowPos = (uShadowMatrix * world).xyz;
    gl_Position = uViewProj * world;
}
)";

// Built once per variant (see SurfacePrograms): the software rasteriser runs both sides of a
// branch on a uniform, so every switch that is the same for a whole draw is a define instead.
//   FOG_MODE 0 none, 1 linear, 2 exponential, 3 exponential squared
//   LIT      0 unlit (the colour as it is), 1 sun and ambient
//   SHADOWS  0 or 1 (lit only): the sun's shadow map
inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadowPos;
uniform vec4 uColor;
uniform float uVertexColors;  // 0 or 1
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uShadowStrength;
uniform vec2 uShadowMapSize;  // texels
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

#if SHADOWS
float Tap(vec2 texel, float z) { return texture(uShadowMap, vec3(texel / uShadowMapSize, z)); }

// A 3x3 box of bilinear comparisons (a 4x4 texel footprint with weights 1-f, 1, 1, f along each
// axis, over 3) in four bilinear taps: two taps per axis placed so the hardware's own weights
// come out as those, scaled by (2-f) and (1+f).
float Lit(float ndl) {
    // The shadow matrix maps straight to texture space (an orthographic light: w is 1).
    vec3 p = vShadowPos;
    // Slope-scaled bias: grazing light needs more to keep surfaces from shadowing themselves.
    float z = p.z - (0.0008 + 0.002 * (1.0 - ndl));
    vec2 u = p.xy * uShadowMapSize - 0.5;
    vec2 base = floor(u);
    vec2 f = u - base;
    vec2 wa = 2.0 - f, wb = 1.0 + f;
    vec2 a = base - 0.5 + 1.0 / wa;  // texel-centre coordinates of the two taps, +0.5
    vec2 b = base + 1.5 + f / wb;
    float sum = wa.x * wa.y * Tap(a, z) + wb.x * wa.y * Tap(vec2(b.x, a.y), z) +
                wa.x * wb.y * Tap(vec2(a.x, b.y), z) + wb.x * wb.y * Tap(b, z);
    return mix(1.0, sum / 9.0, uShadowStrength);
}
#endif

void main() {
    vec4 base = uColor * mix(vec4(1.0), vColor, uVertexColors);
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
#if SHADOWS
    float lit = Lit(ndl);  // where ndl is 0 the sun adds nothing anyway
#else
    float lit = 1.0;
#endif
    // A little sky from above and less from below keeps shaded sides readable.
    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
    rgb = base.rgb * (ambient + uLightColor * ndl * lit);
#endif
#if FOG_MODE != 0
    rgb = mix(uFogColor, rgb, FogFactor(length(vWorldPos - uCameraPos)));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// Distance fog by FOG_MODE; uFogParams holds start, end and density.
inline constexpr const char* kFogFactor = R"(
uniform vec3 uFogParams;
float FogFactor(float d) {
#if FOG_MODE == 1
    return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return exp(-uFogParams.z * d);
#elif FOG_MODE == 3
    float k = uFogParams.z * d;
    return exp(-k * k);
#else
    return 1.0;
#endif
}
)";

// ---- sky -------------------------------------------------------------------------------------

// A dome of unit directions drawn after the opaque meshes at the far plane (with depth clamp),
// so only the pixels nothing covers pay for it. The gradient is worked out per vertex; the
// rings are dense where it bends (at the horizon), so the interpolated colour stays within a
// step of 8-bit colour of the exact one.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
    vec3 dir = normalize(aPos);
    vColor = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
    gl_Position = (uViewProj * vec4(dir, 0.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// ---- billboards and ribbons (particles, lines) -------------------------------------------------

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec4 vColor;
out vec2 vUV;
void main() {
    vWorldPos = aPos;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Built per FOG_MODE, like the surfaces.
inline constexpr const char* kSpriteFragment = R"(
in vec3 vWorldPos;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
uniform float uSoftDisc;  // 0 or 1
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    float r = length(vUV * 2.0 - 1.0);
    c.a *= 1.0 - uSoftDisc * smoothstep(0.45, 1.0, r);
    if (c.a <= 0.002) discard;
#if FOG_MODE != 0
    c.rgb = mix(uFogColor, c.rgb, FogFactor(length(vWorldPos - uCameraPos)));
#endif
    fragColor = c;
}
)";

// ---- shadow depth ----------------------------------------------------------------------------

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace engine::shaders
