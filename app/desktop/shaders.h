/*
 * Holds the GLSL sources as string constants that a caller joins into programs. The vertex strings
 * and the sky fragment carry their own #version line; the lit and flat fragment bodies do not, so
 * the caller puts the version line first, then kFogFunction, then the body. That order matters
 * because both bodies call FogFactor and read uFogColor and uCameraPosition, which kFogFunction
 * declares. Stages link by the names of their in and out variables, so a rename has to be made on
 * both sides.
 */
#pragma once
// The renderer's GLSL 3.30 programs.
//
// Fog follows RenderSettings::FogFactor: uFogMode 0 off, 1 linear (uFog.x start, uFog.y end),
// 2 exponential and 3 exponential squared (uFog.z density), over the distance to the camera.

namespace App::Shaders {

// Returns the share of fog colour to mix in, from 0 (none) to 1 (only fog). Linear fog from 10 to
// 50 gives (20 - 10) / 40 = 0.25 at distance 20. An end at or before the start would divide by
// zero or run backwards, so it becomes a hard step at the end distance.
inline constexpr const char* kFogFunction = R"(
uniform int uFogMode;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform vec3 uCameraPosition;
float FogFactor(float d) {
  if (uFogMode == 1) {
    if (uFog.y <= uFog.x) return d >= uFog.y ? 1.0 : 0.0;
    return clamp((d - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  }
  if (uFogMode == 2) return 1.0 - exp(-uFog.z * d);
  if (uFogMode == 3) { float k = uFog.z * d; return 1.0 - exp(-k * k); }
  return 0.0;
}
)";

// The world position is passed on because lights and fog are worked out per pixel in world space.
// Normals take their own 3x3 matrix, as a model matrix with uneven scale would tilt them off the
// surface.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

/// Fragment body of lit surfaces; kFogFunction goes in front of it.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i)
    light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i] - vWorld;
    float d = length(toLight);
    float reach = clamp(1.0 - d / max(uPointRange[i], 1e-4), 0.0, 1.0);
    light += uPointColor[i] * reach * reach * max(dot(n, toLight / max(d, 1e-4)), 0.0);
  }
  vec3 color = uColor.rgb * light + uEmission;
  color = mix(color, uFogColor, FogFactor(distance(vWorld, uCameraPosition)));
  fragColor = vec4(color, uColor.a);
}
)";

// Has no model matrix: positions arrive in the space uViewProjection expects, world units or, for
// the interface, pixels.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

/// Fragment body of unlit geometry: uMode 0 plain colour, 1 text coverage from uTexture's red
/// channel, 2 a round particle.
inline constexpr const char* kFlatFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
out vec4 fragColor;
uniform int uMode;
uniform sampler2D uTexture;
void main() {
  vec4 color = vColor;
  if (uMode == 1) color.a *= texture(uTexture, vUv).r;
  if (uMode == 3) color *= texture(uTexture, vUv);
  if (uMode == 2) {
    float r = length(vUv * 2.0 - 1.0);
    color.a *= clamp((1.0 - r) * 4.0, 0.0, 1.0);
  }
  if (color.a <= 0.002) discard;
  color.rgb = mix(color.rgb, uFogColor, FogFactor(distance(vWorld, uCameraPosition)));
  fragColor = color;
}
)";

// Builds one triangle from gl_VertexID alone, without vertex attributes: (-1,-1), (3,-1), (-1,3),
// which covers the whole screen. With z equal to w the depth is 1.0, the far end of the range.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds the view ray by taking the pixel back to the near and far planes and subtracting. With
// exponent 0.5 and a ray height of 0.25, t is 0.5: half horizon, half top. The floor on the
// exponent avoids pow(0, 0), which GLSL leaves undefined.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float t = pow(clamp(abs(direction.y), 0.0, 1.0), max(uExponent, 1e-3));
  vec3 color = direction.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace App::Shaders
