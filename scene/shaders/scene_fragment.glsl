// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's fragment shader: the interpolated lit colour, multiplied by the
// material's texture when it has one.
varying vec3 vColour;
varying vec2 vUv;
uniform float uTextured;
uniform sampler2D uTexture;
void main()
{
    vec3 colour = vColour;
    if (uTextured > 0.5)
        colour *= texture2D(uTexture, vUv).rgb;
    gl_FragColor = vec4(colour, 1.0);
}
