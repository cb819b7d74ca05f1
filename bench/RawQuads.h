// The bare library's side of the drawing benchmarks: quads the engine built, drawn straight
// through GL with their own textures, program and buffers. Needs a current GL context.
#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace bench {

// Replays quad batches through plain GL, so a benchmark can time the library's work without the
// renderer around it. Each Add turns one batch into a pass with its own vertices, textures and
// unit-to-clip mapping. Upload then builds the state the passes share: one program, one vertex
// buffer and one index buffer sized for the largest pass. Draw streams each pass through that
// vertex buffer, one draw call a run. The order is Add for each batch, Upload once, then Draw any
// number of times; Draw relies on the vertex array, blending and viewport that Upload leaves set.
class RawQuads {
public:
    /// Takes a batch's vertices and makes its textures; sx, sy, tx, ty map its units to clip.
    void Add(const zx::QuadBatch& batch, float sx, float sy, float tx, float ty) {
        Pass p;
        // The pass holds its vertices in its own vector, so the batch may go out of scope once Add
        // returns.
        p.vertices = batch.vertices();
        p.map[0] = sx;
        p.map[1] = sy;
        p.map[2] = tx;
        p.map[3] = ty;
        for (const auto& run : batch.runs()) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            // Only level 0 is uploaded and GL's default minifying filter wants mipmaps; without
            // this line the texture would be incomplete and not sample its image.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            const zx::Image& img = run.texture->image();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, img.pixels.data());
            // Quads become index positions, six to a quad: a run with firstQuad 3 and quadCount 2
            // is stored as first 18, count 12.
            p.runs.push_back({t, static_cast<GLsizei>(run.firstQuad * 6),
                              static_cast<GLsizei>(run.quadCount * 6)});
        }
        quads_ += batch.quadCount();
        passes_.push_back(std::move(p));
    }

    /// Makes the program and buffers once every batch was added; width and height in pixels.
    void Upload(int width, int height) {
        program_ = glCreateProgram();
        glAttachShader(program_, Shader(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program_, Shader(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program_);
        mapLoc_ = glGetUniformLocation(program_, "uMap");
        GLuint vao = 0, ibo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo);
        size_t quads = 0;
        // One index buffer serves every pass. The indices depend only on a quad's number within
        // its pass, so a smaller pass uses the front part. A larger batch added after Upload would
        // run past its end.
        for (const Pass& p : passes_)
            quads = std::max(quads, p.vertices.size() / 4);
        std::vector<GLuint> idx(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 2 has b = 8 and
            // gives 8, 9, 10, 10, 11, 8 at idx 12 to 17.
            const GLuint quad[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            for (int k = 0; k < 6; ++k)
                idx[q * 6 + k] = quad[k];
        }
        // The vertex array records this binding, so it must already be bound here; Draw then needs
        // no index buffer bind of its own.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
                     idx.data(), GL_STATIC_DRAW);
        // Each glVertexAttribPointer call below records the buffer bound at that moment, so vbo_
        // has to be bound first, even though it has no storage until Draw.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        constexpr GLsizei stride = sizeof(zx::QuadVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(zx::QuadVertex, u)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(zx::QuadVertex, rgba)));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, width, height);
    }

    /// Clears and draws every batch, in the order added (no swap).
    void Draw() const {
        glClearColor(0.19f, 0.30f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Pass& p : passes_) {
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            // Giving the buffer new storage for each pass keeps its name, so the attribute
            // pointers stay valid, and lets the driver avoid waiting for draws still reading the
            // old data.
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(p.vertices.size() * sizeof(zx::QuadVertex)),
                         p.vertices.data(), GL_STREAM_DRAW);
            glUseProgram(program_);
            // The mapping is a uniform of the shared program, so it is set again for each pass,
            // after glUseProgram.
            glUniform4fv(mapLoc_, 1, p.map);
            for (const auto& run : p.runs) {
                glBindTexture(GL_TEXTURE_2D, run.texture);
                // With an index buffer bound, the last argument is a byte offset: first 18 becomes
                // 72.
                glDrawElements(
                    GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(run.first) * sizeof(GLuint)));
            }
        }
    }

    size_t quadCount() const { return quads_; }
    size_t drawCalls() const {
        size_t n = 0;
        for (const Pass& p : passes_)
            n += p.runs.size();
        return n;
    }

private:
    struct Pass {
        std::vector<zx::QuadVertex> vertices;
        struct Run {
            GLuint texture;
            GLsizei first, count;
        };
        std::vector<Run> runs;
        // Scale x, scale y, offset x, offset y, as uMap reads them. There are no cross terms, so a
        // mapping with rotation or shear can't be expressed.
        float map[4];
    };

    static constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uMap;
out vec2 vUv;
out vec4 vColor;
void main() { gl_Position = vec4(aPos * uMap.xy + uMap.zw, 0.0, 1.0); vUv = aUv; vColor = aColor; }
)";
    static constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

    static GLuint Shader(GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        // The null length array makes GL read src up to its terminating zero.
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    }

    std::vector<Pass> passes_;
    size_t quads_ = 0;
    GLuint program_ = 0, vbo_ = 0;
    GLint mapLoc_ = -1;
};

/// The bare library's whole frame: the quads the renderer builds now (camera's world, if any,
/// and the interface) drawn through GL, swapped and finished, once an iteration.
inline void DrawSameQuadsRaw(benchmark::State& state, zx::Renderer& r, zx::Window& window,
                             const zx::Camera* camera) {
    zx::QuadBatch world, ui;
    if (camera)
        r.BuildWorldBatch(*camera, world);
    r.BuildLayerBatch(nullptr, ui);
    const float w = static_cast<float>(window.width()), h = static_cast<float>(window.height());
    RawQuads quads;
    // The world goes in first so that the interface blends over it.
    if (camera) {
        const zx::Affine2 toClip = camera->worldToClip();
        quads.Add(world, toClip.a, toClip.d, toClip.tx, toClip.ty);
    }
    // Pixels to clip: with w = 540, x = 0 maps to -1, 270 to 0 and 540 to 1.
    quads.Add(ui, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    quads.Upload(window.width(), window.height());
    for (auto _ : state) {
        quads.Draw();
        window.Present();
        // Waits until GL has completed the frame, so its drawing is counted in this iteration and
        // doesn't spill into the next.
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(quads.quadCount());
    state.counters["drawCalls"] = static_cast<double>(quads.drawCalls());
}

}  // namespace bench
