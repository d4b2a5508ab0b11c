// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's vertex shader: per-vertex lighting in the scene's frame. The
// lights' directions are used as they are (not brought to length 1); the
// specular term does not take the light's colour; each channel is clamped
// before interpolation. The renderer puts the #version line (and, on OpenGL
// ES, the default precision) before it.
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform vec3 uLightDir[2];
uniform vec3 uLightColour[2];
uniform vec3 uBase;
uniform vec3 uDiffuse;
uniform vec3 uSpecular;
uniform float uShininess;
uniform float uLit;
uniform vec3 uFlat;
varying vec3 vColour;
varying vec2 vUv;
void main()
{
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    if (uLit < 0.5) {
        vColour = uFlat;
        return;
    }
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 e = normalize(world - uEye);
    vec3 diffuse = vec3(0.0);
    float specular = 0.0;
    for (int i = 0; i < 2; ++i) {
        float facing = -dot(n, uLightDir[i]);
        if (facing > 0.0) {
            diffuse += uLightColour[i] * facing;
            vec3 h = normalize(uLightDir[i] + e);
            specular += pow(max(0.0, -dot(n, h)), uShininess);
        }
    }
    vColour = clamp(uBase + uDiffuse * diffuse + uSpecular * specular, 0.0, 1.0);
}
