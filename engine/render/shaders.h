/*
 * Holds the vertex and fragment shader text for four kinds of drawing: surfaces, sky, sprites and
 * shadow depth. The depth pair renders meshes from the light, and the surface pair projects each
 * point through uShadowMatrix to compare it with such a depth map. Sprite vertices arrive already
 * in world space, so that pair has no model matrix. The sky pair takes no attributes and builds
 * one oversized triangle from gl_VertexID. Uniforms are matched by name, so renaming one here
 * means changing the code that sets it.
 */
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

inline constexpr const char* kSurfaceVertex = R"(#version 330 core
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
out vec4 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// Fog factor 1 keeps the surface colour and 0 gives pure fog: in mode 1, from 10 to 50, distance
// 30 gives 0.5. Lit averages nine depth comparisons; if three pass at strength 0.6, the light is
// mixed to 0.6. Points outside the shadow map's sides or beyond its far end count as lit. Back
// faces flip the normal so both sides are shaded, and surfaces turned from the light skip the
// shadow lookup, as their direct light is already 0. Ambient runs from half for a downward normal
// to full for an upward one.
inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform bool uVertexColors;
uniform bool uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform bool uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float FogFactor(float d) {
    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    if (uFogMode == 3) { float k = uFogParams.z * d; return exp(-k * k); }
    return 1.0;
}

float Lit(vec3 n, float ndl) {
    if (!uShadows) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias: grazing light needs more to keep surfaces from shadowing themselves.
    float bias = 0.0008 + 0.002 * (1.0 - ndl);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return mix(1.0, sum / 9.0, uShadowStrength);
}

void main() {
    vec4 base = uColor;
    if (uVertexColors) base *= vColor;
    vec3 rgb = base.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float ndl = max(dot(n, uToLight), 0.0);
        float lit = ndl > 0.0 ? Lit(n, ndl) : 1.0;
        // A little sky from above and less from below keeps shaded sides readable.
        vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
        rgb = base.rgb * (ambient + uLightColor * ndl * lit);
    }
    if (uFogMode != 0) rgb = mix(uFogColor, rgb, FogFactor(length(vWorldPos - uCameraPos)));
    fragColor = vec4(rgb, base.a);
}
)";

// ---- sky -------------------------------------------------------------------------------------

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; the difference is the view direction, so camera
// position drops out. Upward, the 0.6 power moves quickly off the horizon colour: dir.y 0.5 is
// already about 66% zenith. Downward, the ground colour is complete once dir.y reaches -1/6. The
// vertex shader puts z at the far plane, so the depth test must accept a depth of 1 if it is on.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
    fragColor = vec4(c, 1.0);
}
)";

// ---- billboards and ribbons (particles, lines) -------------------------------------------------

inline constexpr const char* kSpriteVertex = R"(#version 330 core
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

// With uSoftDisc the quad becomes a round spot: r is 0 in the centre and 1 at the middle of each
// edge. Alpha is full up to 0.45, half at 0.725 and gone at 1, and nearly clear pixels are
// discarded. Fog changes colour but not alpha. Its formulas repeat those in kSurfaceFragment, so
// change both together or sprites and surfaces will fade differently.
inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
uniform bool uSoftDisc;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    if (uSoftDisc) {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
        if (c.a <= 0.002) discard;
    }
    if (uFogMode != 0) {
        float d = length(vWorldPos - uCameraPos);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else { float k = uFogParams.z * d; f = exp(-k * k); }
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

// ---- shadow depth ----------------------------------------------------------------------------

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// Nothing to output: the depth written comes from gl_Position, and the shadow framebuffer has no
// colour attachment.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace engine::shaders
