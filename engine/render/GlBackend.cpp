/*
 * Draws batches of textured quads and runs full-screen effects through OpenGL. Init has to succeed
 * first, since it creates the sprite program, the buffers and the vertex arrays that later calls
 * bind. Bind then chooses the framebuffer and rectangle that Clear, Draw and RunPass write to. An
 * effect renders into a target from AcquireTarget and then reads that target's texture in RunPass.
 * Resizing a target and reading pixels both change the bound framebuffer, so Bind must come again
 * before further drawing.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"

namespace zx {

namespace {

// The two uniforms are the rows of a 2D affine matrix, and each is dotted with (x, y, 1) to give
// one clip coordinate. The attribute locations must match the ones set up in Init.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aLook;
uniform vec3 uRow0;
uniform vec3 uRow1;
out vec2 vUv;
out vec4 vColor;
out vec3 vLook;
void main() {
    vec3 p = vec3(aPos, 1.0);
    gl_Position = vec4(dot(uRow0, p), dot(uRow1, p), 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLook = aLook;
}
)";

// The look vector holds saturation, brightness and contrast, applied in that order, and (1, 1, 1)
// leaves the colour as it is. Contrast pivots on mid grey: 0.6 at contrast 2 becomes 0.7. Alpha is
// not touched by it.
constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLook;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(l), c.rgb, vLook.x) * vLook.y;
    c.rgb = (c.rgb - 0.5) * vLook.z + 0.5;
    fragColor = c;
}
)";

// A triangle that covers the viewport, made from the vertex index alone.
constexpr const char* kPassVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Goes in front of a pass body, because the version directive must open the shader. A body may
// ignore some of these uniforms.
constexpr const char* kPassHeader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;
uniform float uA;
uniform float uB;
uniform vec4 uColor;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
)";

// Indexed by the value of Pass, so the order must follow that enum. The blur weights add up to
// one, 0.18 + 2 * (0.15 + 0.12 + 0.09 + 0.05), which keeps the brightness unchanged; with uA at 1
// the outermost samples lie 8 texels away. A full blur takes both BlurX and BlurY.
constexpr const char* kPassBodies[] = {
    // Copy
    "void main() { fragColor = texture(uSrc, vUv); }",
    // Vignette: darkens with the square of the distance from the centre; 6 blacks the corners.
    R"(void main() {
    vec4 c = texture(uSrc, vUv);
    vec2 d = (vUv - 0.5) * 2.0;
    float r = dot(d, d) * 0.5;
    c.rgb *= 1.0 - clamp(clamp(uA, 0.0, 6.0) / 6.0 * r, 0.0, 1.0);
    fragColor = c;
})",
    // Desaturate
    R"(void main() {
    vec4 c = texture(uSrc, vUv);
    c.rgb = mix(c.rgb, vec3(Luma(c.rgb)), clamp(uA, 0.0, 1.0));
    fragColor = c;
})",
    // BrightnessContrast
    R"(void main() {
    vec4 c = texture(uSrc, vUv);
    c.rgb = (c.rgb * uA - 0.5) * uB + 0.5;
    fragColor = c;
})",
    // Fade
    R"(void main() {
    vec4 c = texture(uSrc, vUv);
    c.rgb = mix(c.rgb, uColor.rgb, clamp(uA, 0.0, 1.0) * uColor.a);
    fragColor = c;
})",
    // BlurX
    R"(const float w[5] = float[](0.18, 0.15, 0.12, 0.09, 0.05);
void main() {
    vec2 step = vec2(uTexel.x * uA * 2.0, 0.0);
    vec4 c = texture(uSrc, vUv) * w[0];
    for (int i = 1; i < 5; ++i)
        c += (texture(uSrc, vUv + step * float(i)) + texture(uSrc, vUv - step * float(i))) * w[i];
    fragColor = c;
})",
    // BlurY
    R"(const float w[5] = float[](0.18, 0.15, 0.12, 0.09, 0.05);
void main() {
    vec2 step = vec2(0.0, uTexel.y * uA * 2.0);
    vec4 c = texture(uSrc, vUv) * w[0];
    for (int i = 1; i < 5; ++i)
        c += (texture(uSrc, vUv + step * float(i)) + texture(uSrc, vUv - step * float(i))) * w[i];
    fragColor = c;
})",
};

// Returns 0 on failure, a value OpenGL does not use for a real shader, so callers can test the
// result directly.
unsigned Compile(GLenum kind, const std::string& source) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    // The null length means the string ends at its terminator. OpenGL copies the source, so the
    // string need not outlive this call.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logText[1024] = {};
        glGetShaderInfoLog(s, sizeof logText, nullptr, logText);
        Log::Error(std::string("Shader failed to compile: ") + logText);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(const std::string& vertex, const std::string& fragment) {
    // Both stages are compiled before either is checked, so errors in both are logged in one go.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs)
        return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are merely marked for deletion; they go away together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char logText[1024] = {};
        glGetProgramInfoLog(p, sizeof logText, nullptr, logText);
        Log::Error(std::string("Shader failed to link: ") + logText);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, OpenGL reads its pointer arguments as byte offsets into that buffer.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

bool GlBackend::Init() {
    // A repeated call does nothing once set-up has worked. After a failure ready_ stays false, so
    // a later call tries again.
    if (ready_)
        return true;
    spriteProgram_ = Link(kSpriteVertex, kSpriteFragment);
    if (!spriteProgram_)
        return false;
    spriteRow0_ = glGetUniformLocation(spriteProgram_, "uRow0");
    spriteRow1_ = glGetUniformLocation(spriteProgram_, "uRow1");
    // glUniform1i acts on the program in use, so the program must be made current first. Unit 0
    // matches the unit that Draw activates.
    glUseProgram(spriteProgram_);
    glUniform1i(glGetUniformLocation(spriteProgram_, "uTex"), 0);

    glGenVertexArrays(1, &vao_);
    // The core profile needs a vertex array bound even for a draw without attributes, as the
    // passes make.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array. The vertex buffer binding is not,
    // but each glVertexAttribPointer call below captures the buffer bound at that moment, so the
    // buffers have to be bound before them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(QuadVertex, rgba)));
    glEnableVertexAttribArray(3);
    // Reads three floats starting at saturation, so the brightness and contrast values must follow
    // it directly in QuadVertex.
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(QuadVertex, saturation)));
    glBindVertexArray(0);
    // Without a depth test, later quads cover earlier ones, and without culling a mirrored quad
    // still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ready_ = true;
    return true;
}

void GlBackend::Bind(const Target* target, Rect viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
    // Fractions are cut off, so 10.7 becomes 10.
    const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    const auto w = static_cast<GLsizei>(viewport.width), h = static_cast<GLsizei>(viewport.height);
    glViewport(x, y, w, h);
    // Sets the scissor box without switching the test on; Clear relies on finding it here.
    glScissor(x, y, w, h);
}

void GlBackend::Clear(Color color) {
    // glClear ignores the viewport, so without the scissor test it would wipe the whole
    // framebuffer instead of the bound rectangle.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Upload(const Texture& texture) {
    // The handle and version live on the texture itself, so an unchanged texture costs just this
    // comparison.
    if (texture.gpuHandle && texture.gpuVersion == texture.version())
        return;
    if (!texture.gpuHandle)
        glGenTextures(1, &texture.gpuHandle);
    glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
    const GLint filter = texture.smooth() ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter expects mipmaps. Only level 0 is supplied, so without this
    // setting the texture would be incomplete. The filter is read during an upload, not at each
    // draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const Image& img = texture.image();
    // Replaces the whole storage, so the picture may have changed its size since the last upload.
    // An image without pixels passes null, which reserves storage without filling it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.pixels.empty() ? nullptr : img.pixels.data());
    texture.gpuVersion = texture.version();
}

int GlBackend::Draw(const QuadBatch& batch, const Affine2& toClip) {
    if (batch.empty())
        return 0;
    const size_t quads = batch.quadCount();
    // Has to come before the index upload, because the element buffer target belongs to the bound
    // vertex array.
    glBindVertexArray(vao_);
    // The index pattern is the same for all batches, so it is rebuilt only when a batch outgrows
    // it. It doubles from 1024: a batch of 3000 quads gives room for 4096, which is 24576 indices.
    if (quads > indexQuads_) {
        size_t n = indexQuads_ ? indexQuads_ : 1024;
        while (n < quads)
            n *= 2;
        std::vector<GLuint> idx(n * 6);
        for (size_t q = 0; q < n; ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            // Two triangles share the diagonal from corner 0 to corner 2; the second quad uses 4,
            // 5, 6, 6, 7, 4.
            const GLuint quad[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            for (int k = 0; k < 6; ++k)
                idx[q * 6 + k] = quad[k];
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
                     idx.data(), GL_STATIC_DRAW);
        indexQuads_ = n;
    }
    // New storage each time, so the driver need not wait for the last draws of the buffer.
    const size_t bytes = batch.vertices().size() * sizeof(QuadVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), batch.vertices().data(),
                 GL_STREAM_DRAW);

    glUseProgram(spriteProgram_);
    // Each row takes one output coordinate of the affine map: x is a * x + c * y + tx, and y uses
    // b, d and ty.
    glUniform3f(spriteRow0_, toClip.a, toClip.c, toClip.tx);
    glUniform3f(spriteRow1_, toClip.b, toClip.d, toClip.ty);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a target collects true coverage: a half-transparent quad
    // over an empty target leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const QuadBatch::Run& run : batch.runs()) {
        if (!run.texture)
            continue;
        Upload(*run.texture);
        // Needed even after Upload, which returns without binding when the texture is up to date.
        glBindTexture(GL_TEXTURE_2D, run.texture->gpuHandle);
        // A run starting at quad 10 begins 10 * 6 * 4 = 240 bytes into the index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(run.firstQuad * 6 * sizeof(GLuint)));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

unsigned GlBackend::Program(Pass pass) {
    const int i = static_cast<int>(pass);
    // Linked at its first use: most screens run no pass, and each link costs the first frame.
    if (!passPrograms_[i] && !passFailed_[i]) {
        passPrograms_[i] = Link(kPassVertex, std::string(kPassHeader) + kPassBodies[i]);
        // Remembering the failure prevents a new link attempt and a new log entry at each call.
        passFailed_[i] = passPrograms_[i] == 0;
        if (passPrograms_[i]) {
            glUseProgram(passPrograms_[i]);
            glUniform1i(glGetUniformLocation(passPrograms_[i], "uSrc"), 0);
        }
    }
    return passPrograms_[i];
}

// The source must not be the target currently bound, as reading a texture while drawing into it is
// undefined.
void GlBackend::RunPass(Pass pass, const Target& source, const PassParams& params, bool blend) {
    const unsigned p = Program(pass);
    if (!p)
        return;  // its link failed, logged once
    // Needed here because Program makes a pass current only when it has just linked it.
    glUseProgram(p);
    glUniform2f(glGetUniformLocation(p, "uTexel"), 1.0f / static_cast<float>(source.width),
                1.0f / static_cast<float>(source.height));
    // A uniform that the pass does not use has location -1, and OpenGL silently ignores values
    // sent there.
    glUniform1f(glGetUniformLocation(p, "uA"), params.a);
    glUniform1f(glGetUniformLocation(p, "uB"), params.b);
    glUniform4f(glGetUniformLocation(p, "uColor"), params.color.r, params.color.g, params.color.b,
                params.color.a);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture);
    glBindVertexArray(emptyVao_);
    // Vertex indices 0, 1 and 2 become the clip points (-1, -1), (3, -1) and (-1, 3), a triangle
    // whose visible part is exactly the viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// The slot must be 0 or 1. The reference points into this object, and a later call for the same
// slot can change the target behind it.
GlBackend::Target& GlBackend::AcquireTarget(int slot, int width, int height) {
    Target& t = targets_[slot];
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.texture);
    }
    // Any difference in size, larger or smaller, reallocates the texture and loses its contents. A
    // new target starts at 0 by 0, so its first use comes through here too.
    if (t.width != width || t.height != height) {
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("The off-screen target for screen effects is incomplete");
        // Stored even when the target is incomplete, so the message above is not repeated for as
        // long as the size stays the same.
        t.width = width;
        t.height = height;
    }
    return t;
}

Image GlBackend::ReadPixels(int width, int height) {
    Image out(width, height);
    // Reads from the window's lower left corner whatever was bound before, and leaves the window
    // bound. OpenGL delivers the bottom row first, which matches the row order of Image.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    for (uint32_t& p : out.pixels)
        p |= 0xFF000000u;  // the window has no alpha to speak of
    return out;
}

}  // namespace zx
