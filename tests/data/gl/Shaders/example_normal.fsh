// The texture as it is, tinted by the vertex colour.
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
