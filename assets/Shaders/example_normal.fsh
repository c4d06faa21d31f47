// The texture as it is, tinted by the vertex colour.
varying vec4 fragColor;
varying vec2 fragUv;
uniform sampler2D spriteTexture;

void main() {
    gl_FragColor = fragColor * texture2D(spriteTexture, fragUv);
}
