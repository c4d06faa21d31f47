// The tinted texture in grey levels (luma weights); alpha is kept. Colours are
// premultiplied, so the grey of the premultiplied colour is premultiplied too.
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    vec4 color = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, color.a);
}
