#pragma once
// The one shader program that reproduces the fixed-function pipeline the renderer expects: two
// texture stages with their colour and alpha operations, specular addition and the alpha test.
#include <string>

#include "engine/platform/gpu/gl_api.h"

namespace platform::gpu {

struct StageSetup {
    int colorOp = 1, colorArg1 = 2, colorArg2 = 0;
    int alphaOp = 1, alphaArg1 = 2, alphaArg2 = 0;
    bool hasTexture = false;
};

struct PipelineSetup {
    // The row-vector matrix, rows in order: GL reads them as columns, so uTransform * p is p x m.
    float transform[16] = {};
    StageSetup stages[2];
    float textureFactor[4] = {1, 1, 1, 1};
    bool specular = false;
    bool alphaTest = false;
    int alphaFunc = 8;
    float alphaRef = 0;
};

class GLProgram {
public:
    ~GLProgram();
    // False with the compiler's log in `error`.
    bool Build(std::string* error);
    void Use() const { glUseProgram(program_); }
    void Upload(const PipelineSetup& setup) const;

private:
    GLuint program_ = 0;
    GLint transform_ = -1, colorStage_[2] = {-1, -1}, alphaStage_[2] = {-1, -1}, hasTexture_[2] = {-1, -1};
    GLint textureFactor_ = -1, specular_ = -1, alphaTest_ = -1, alphaFunc_ = -1, alphaRef_ = -1;
};

}  // namespace platform::gpu
