#include "engine/platform/gpu/gl_program.h"

namespace platform::gpu {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
uniform mat4 uTransform;
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex0;
out vec2 vTex1;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vDiffuse = aDiffuse;
    vSpecular = aSpecular;
    vTex0 = aTex0;
    vTex1 = aTex1;
}
)";

// Operation and argument codes are the fixed-function ones (1 disable, 2 first argument,
// 3 second argument, 4 modulate ...; arguments 0 diffuse, 1 current, 2 texture, 3 factor,
// 4 specular). An unbound texture samples as opaque black, as on the fixed-function device.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex0;
in vec2 vTex1;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform bool uHasTexture[2];
uniform ivec3 uColorStage[2];
uniform ivec3 uAlphaStage[2];
uniform vec4 uTextureFactor;
uniform bool uSpecular;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;

vec4 argument(int code, vec4 current, vec4 texel) {
    if (code == 0) return vDiffuse;
    if (code == 2) return texel;
    if (code == 3) return uTextureFactor;
    if (code == 4) return vSpecular;
    return current;
}

vec4 combine(int op, vec4 a, vec4 b) {
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 5) return min(a * b * 2.0, 1.0);
    if (op == 6) return min(a * b * 4.0, 1.0);
    if (op == 7) return min(a + b, 1.0);
    if (op == 8) return clamp(a + b - 0.5, 0.0, 1.0);
    if (op == 10) return max(a - b, 0.0);
    return a * b;
}

vec4 stage(ivec3 colour, ivec3 alpha, vec4 current, vec4 texel) {
    vec3 rgb = combine(colour.x, argument(colour.y, current, texel), argument(colour.z, current, texel)).rgb;
    float a = alpha.x == 1 ? current.a
                           : combine(alpha.x, argument(alpha.y, current, texel), argument(alpha.z, current, texel)).a;
    return vec4(rgb, a);
}

bool passes(float a) {
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return a < uAlphaRef;
    if (uAlphaFunc == 3) return a == uAlphaRef;
    if (uAlphaFunc == 4) return a <= uAlphaRef;
    if (uAlphaFunc == 5) return a > uAlphaRef;
    if (uAlphaFunc == 6) return a != uAlphaRef;
    if (uAlphaFunc == 7) return a >= uAlphaRef;
    return true;
}

void main() {
    vec4 current = vDiffuse;
    if (uColorStage[0].x != 1) {
        vec4 texel0 = uHasTexture[0] ? texture(uTexture0, vTex0) : vec4(0.0, 0.0, 0.0, 1.0);
        current = stage(uColorStage[0], uAlphaStage[0], current, texel0);
        if (uColorStage[1].x != 1) {
            vec4 texel1 = uHasTexture[1] ? texture(uTexture1, vTex1) : vec4(0.0, 0.0, 0.0, 1.0);
            current = stage(uColorStage[1], uAlphaStage[1], current, texel1);
        }
    }
    if (uSpecular) current.rgb = min(current.rgb + vSpecular.rgb, 1.0);
    if (uAlphaTest && !passes(floor(current.a * 255.0 + 0.5))) discard;
    fragColor = current;
}
)";

GLuint compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLProgram::~GLProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GLProgram::Build(std::string* error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        *error = std::string("shader link failed: ") + log;
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(program_, "uTexture1"), 1);
    transform_ = glGetUniformLocation(program_, "uTransform");
    for (int s = 0; s < 2; ++s) {
        const std::string index = "[" + std::to_string(s) + "]";
        colorStage_[s] = glGetUniformLocation(program_, ("uColorStage" + index).c_str());
        alphaStage_[s] = glGetUniformLocation(program_, ("uAlphaStage" + index).c_str());
        hasTexture_[s] = glGetUniformLocation(program_, ("uHasTexture" + index).c_str());
    }
    textureFactor_ = glGetUniformLocation(program_, "uTextureFactor");
    specular_ = glGetUniformLocation(program_, "uSpecular");
    alphaTest_ = glGetUniformLocation(program_, "uAlphaTest");
    alphaFunc_ = glGetUniformLocation(program_, "uAlphaFunc");
    alphaRef_ = glGetUniformLocation(program_, "uAlphaRef");
    return true;
}

void GLProgram::Upload(const PipelineSetup& setup) const {
    glUniformMatrix4fv(transform_, 1, GL_FALSE, setup.transform);
    for (int s = 0; s < 2; ++s) {
        const StageSetup& stage = setup.stages[s];
        glUniform3i(colorStage_[s], stage.colorOp, stage.colorArg1, stage.colorArg2);
        glUniform3i(alphaStage_[s], stage.alphaOp, stage.alphaArg1, stage.alphaArg2);
        glUniform1i(hasTexture_[s], stage.hasTexture);
    }
    glUniform4fv(textureFactor_, 1, setup.textureFactor);
    glUniform1i(specular_, setup.specular);
    glUniform1i(alphaTest_, setup.alphaTest);
    glUniform1i(alphaFunc_, setup.alphaFunc);
    glUniform1f(alphaRef_, setup.alphaRef);
}

}  // namespace platform::gpu
