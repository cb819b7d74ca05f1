// The bare work of a windowed start, as its own process for the start-up benchmark: SDL's
// video, a portrait window with a GL 3.3 core context made as the game makes its own, a
// textured-quad program compiled and one quad drawn (software GL compiles its pipeline at the
// first draw), the frame presented, one line on standard output, and the teardown to exit.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Runs one window's life from SDL_Init to SDL_Quit and reports by exit code whether a frame was
// drawn. main makes the window and context, and DrawQuad does the GL work in that context,
// returning false on a shader, link or GL error. That result decides both the line on standard
// output and the exit code. Once SDL has started, success and failure leave through the same
// teardown, which releases only what was made.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// Returns 0 when compiling fails; since 0 is never a valid shader name, DrawQuad can test the
// result directly.
GLuint Compile(GLenum kind, const char* text) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

// 20 bytes with no padding: position at 0, texture coordinates at 8, colour at 16. The attribute
// pointers below take their offsets and stride from this layout.
struct Vertex {
    float x, y, u, v;
    uint8_t rgba[4];
};

// One quad over most of the window, from a small texture, blended as the game blends.
bool DrawQuad() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs)
        return false;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        return false;
    glUseProgram(program);
    // glUniform1i acts on the program in use, so it must follow glUseProgram.
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);

    constexpr int kSide = 64;
    // Every channel is 200, alpha included (about 0.78), so the quad is translucent and blending
    // has an effect.
    std::vector<uint8_t> pixels(kSide * kSide * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Without mipmaps the default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());

    // Positions are already in clip space: -0.8 to 0.8 spans 80% of each side, 64% of the area.
    // White vertices leave the texel colour unchanged.
    const Vertex quad[4] = {{-0.8f, -0.8f, 0, 0, {255, 255, 255, 255}},
                            {0.8f, -0.8f, 1, 0, {255, 255, 255, 255}},
                            {0.8f, 0.8f, 1, 1, {255, 255, 255, 255}},
                            {-0.8f, 0.8f, 0, 1, {255, 255, 255, 255}}};
    const GLuint indices[6] = {0, 1, 2, 2, 3, 0};
    GLuint vao = 0, buffers[2] = {};
    // A core profile draws nothing without a bound vertex array. It also records the index buffer
    // and attribute pointers, so it is bound before them.
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glEnable(GL_BLEND);
    // Colour over black becomes 0.78 x 0.78, about 0.62. Alpha has its own factors, 0.78 + 1 x (1
    // - 0.78), so the target stays opaque at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // GL keeps an error flag until it is read, so this one check covers the calls before it too.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    bool drawn = false;
    if (context) {
        // Needs a current context, which SDL_GL_CreateContext has just provided.
        SDL_GL_SetSwapInterval(1);
        drawn = DrawQuad();
        SDL_GL_SwapWindow(window);
        if (drawn) {
            std::puts("bare_window: first frame shown");
            // Standard output to a pipe is usually held in a buffer; flushing lets a waiting
            // reader see the line now and not at exit.
            std::fflush(stdout);
        }
        SDL_GL_DeleteContext(context);
    }
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    // Reached with drawn false for a missing window, a missing context or a failed DrawQuad alike.
    if (!drawn)
        std::fprintf(stderr, "bare_window: no frame drawn\n");
    return drawn ? 0 : 1;
}
