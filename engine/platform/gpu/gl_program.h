#pragma once
// The shader programs that reproduce the fixed-function pipeline the renderer expects: one small
// program for each combination of stage operations and alpha test that is drawn with, built the
// first time it is needed and kept. Each program is the same source specialised by constants.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/gpu/gl_api.h"
#include "engine/platform/gpu/gl_pipeline.h"

namespace platform::gpu {

// The values a program takes as uniforms.
struct PipelineValues {
    // The row-vector matrix, rows in order: GL reads them as columns, so uTransform * p is p x m.
    float transform[16] = {};
    float textureFactor[4] = {1, 1, 1, 1};
    float alphaRef = 0;

    bool operator==(const PipelineValues&) const = default;
};

class GLProgram {
public:
    ~GLProgram();
    // False with the compiler's log in `error`.
    bool Build(GLuint vertexShader, const PipelineKey& key, std::string* error);
    void Use() const { glUseProgram(program_); }
    // Sends the values unless the program has them already.
    void Upload(const PipelineValues& values);

private:
    GLuint program_ = 0;
    GLint transform_ = -1, textureFactor_ = -1, alphaRef_ = -1;
    PipelineValues uploaded_;
    bool hasValues_ = false;
};

class GLProgramCache {
public:
    ~GLProgramCache();
    // Compiles the vertex shader every program shares. False with the compiler's log in `error`.
    bool Initialise(std::string* error);
    // The program of the key, built on first use; null with the reason in `error`.
    GLProgram* Find(const PipelineKey& key, std::string* error);
    size_t Size() const { return programs_.size(); }

private:
    GLuint vertexShader_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<GLProgram>> programs_;
};

// The fragment shader of a key.
std::string FragmentShaderSource(const PipelineKey& key);

}  // namespace platform::gpu
