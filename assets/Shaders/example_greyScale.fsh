// The tinted texture in grey levels (luma weights); alpha is kept. Colours are
// premultiplied, so the grey of the premultiplied colour is premultiplied too.
varying vec4 fragColor;
varying vec2 fragUv;
uniform sampler2D spriteTexture;

void main() {
    vec4 color = fragColor * texture2D(spriteTexture, fragUv);
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, color.a);
}
