#include "platform/backend/render/Shaders.h"

namespace backend::shaders {

// Lighting is per vertex: cheap on software GL and in keeping with the flat low-poly look.
// Fog follows view depth, which interpolates exactly, so long triangles fog correctly.
//
// No fragment shader reads a uniform other than its texture: software GL fetches uniforms
// anew for every block of pixels, which cost as much as the rest of the scene's fragment
// work. The vertex shaders read them once a vertex and hand them on, the fog colour as a
// flat input.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iUv;
layout(location = 14) in uint iLights;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uCameraForward;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightColor[8];
out vec4 vTint;
out float vFog;
flat out vec3 vFogColor;
#ifdef TEXTURED
out vec3 vGlow;
out vec2 vUv;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 color = aColor * iColor;
    // Lit always and the unlit picked after: software GL runs both sides of a branch on a
    // per-vertex value anyway, and pays for the branch on top. Unlit objects reach no point
    // light, so the loop skips them.
    vec3 n = normalize(iNormal * aNormal);
    // Wrapped diffuse: a soft key light that leaves no side pitch black.
    float key = clamp((dot(n, uKeyDirection) + 0.35) / 1.35, 0.0, 1.0);
    vec3 lit = uAmbient + uKeyColor * key;
    for (int i = 0; i < uLightCount; ++i) {
        if ((iLights & (1u << uint(i))) == 0u) continue;
        vec3 d = uLightPosition[i].xyz - world.xyz;
        float d2 = dot(d, d);
        float q = d2 * uLightPosition[i].w;
        if (q < 1.0) {
            float falloff = (1.0 - q) * (1.0 - q);
            float facing = clamp(dot(n, d) * inversesqrt(max(d2, 1e-6)) * 0.6 + 0.4, 0.0, 1.0);
            lit += uLightColor[i] * (falloff * facing);
        }
    }
    vec3 light = iEmission.a < 0.5 ? lit : vec3(1.0);
    vTint = vec4(color.rgb * light * color.a, color.a);
    // Unclamped, so that it interpolates exactly; the fragment clamps.
    vFog = (dot(world.xyz - uCamera, uCameraForward) - uFogRange.x) * uFogRange.y;
    vFogColor = uFogColor;
#ifdef TEXTURED
    vGlow = iEmission.rgb * color.a;
    vUv = aUv * iUv.zw + iUv.xy;
#else
    vTint.rgb += iEmission.rgb * color.a;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kSceneFragment = R"(
in vec4 vTint;
in float vFog;
flat in vec3 vFogColor;
out vec4 fragColor;
#ifdef TEXTURED
in vec3 vGlow;
in vec2 vUv;
uniform sampler2D uTexture;
#endif
void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec4 c = vec4(texel.rgb * vTint.rgb + vGlow * texel.a, texel.a * vTint.a);
#else
    vec4 c = vTint;
#endif
    fragColor = vec4(mix(c.rgb, vFogColor * c.a, clamp(vFog, 0.0, 1.0)), c.a);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uCameraForward;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
flat out vec3 vFogColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vFog = (dot(aPosition - uCamera, uCameraForward) - uFogRange.x) * uFogRange.y;
    vFogColor = uFogColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
flat in vec3 vFogColor;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r >= 1.0) discard;
    float soft = (1.0 - r) * (1.0 - r);
    vec4 c = vColor * soft;
    fragColor = vec4(mix(c.rgb, vFogColor * c.a, clamp(vFog, 0.0, 1.0)), c.a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uCanvasToClip;
uniform float uPixel;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vPixel;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vPixel = uPixel;
    gl_Position = vec4(aPosition * uCanvasToClip - 1.0, 0.0, 1.0);
}
)";

// Shape: half width, half height and corner radius of the whole element (canvas units) and
// the share of a radial fill, clockwise from the top. Plain rectangles use the build without
// TEXTURED: software GL runs a texture fetch's set-up even where a branch skips it.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vPixel;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTexture, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c *= clamp(0.5 - d / vPixel, 0.0, 1.0);
    }
    if (vShape.w < 1.0) {
        float a = atan(vLocal.x, vLocal.y);
        if (a < 0.0) a += 6.2831853;
        if (a > vShape.w * 6.2831853) discard;
    }
    fragColor = c;
}
)";

// The UI layer put over the scene pixel for pixel: positions in layer pixels, the texel
// fetched where the fragment lies (the layer's origin in the window handed on flat).
const char* const kUiLayerVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uSize;
uniform vec2 uOrigin;
flat out ivec2 vOrigin;
void main() {
    vOrigin = ivec2(uOrigin);
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiLayerFragment = R"(
flat in ivec2 vOrigin;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy) - vOrigin, 0);
}
)";

}  // namespace backend::shaders
