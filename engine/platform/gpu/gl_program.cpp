/*
 * Generates, compiles and links one OpenGL program per pipeline key, and sends uniforms only when
 * they change. Find looks a key up by its packed value; on a miss, Build prefixes the fragment
 * text with constants taken from the key, compiles it and links it with the one shared vertex
 * shader. Initialise must therefore come before Find, and a program must be in use before Upload.
 * All of it, destructors included, needs a current GL context.
 */
#include "engine/platform/gpu/gl_program.h"

namespace platform::gpu {
namespace {

// The locations 0 to 4 are the contract with whoever sets up the vertex attributes. vWeight is
// flat, so it is taken from one vertex of the primitive and not interpolated; it reuses the first
// component of aTex1.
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
flat out float vWeight;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vDiffuse = aDiffuse;
    vSpecular = aSpecular;
    vTex0 = aTex0;
    vTex1 = aTex1;
    vWeight = aTex1.x;
}
)";

// Operation and argument codes are the fixed-function ones (1 disable, 2 first argument,
// 3 second argument, 4 modulate ...; arguments 0 diffuse, 1 current, 2 texture, 3 factor,
// 4 specular). An unbound texture samples as opaque black, as on the fixed-function device. The
// constants before this text choose the branches, which the compiler folds away; SECOND_COLOUR,
// defined for a blend that reads it, adds the second colour: the alpha times the second u of the
// primitive, which its vertices all carry.
constexpr const char* kFragmentShader = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex0;
in vec2 vTex1;
flat in float vWeight;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform vec4 uTextureFactor;
uniform float uAlphaRef;
layout(location = 0, index = 0) out vec4 fragColor;
#ifdef SECOND_COLOUR
layout(location = 0, index = 1) out vec4 fragSecondColour;
#endif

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
    if (kAlphaFunc == 1) return false;
    if (kAlphaFunc == 2) return a < uAlphaRef;
    if (kAlphaFunc == 3) return a == uAlphaRef;
    if (kAlphaFunc == 4) return a <= uAlphaRef;
    if (kAlphaFunc == 5) return a > uAlphaRef;
    if (kAlphaFunc == 6) return a != uAlphaRef;
    if (kAlphaFunc == 7) return a >= uAlphaRef;
    return true;
}

void main() {
    vec4 current = vDiffuse;
    if (kColorStage0.x != 1) {
        vec4 texel0 = kTexture0 ? texture(uTexture0, vTex0) : vec4(0.0, 0.0, 0.0, 1.0);
        current = stage(kColorStage0, kAlphaStage0, current, texel0);
        if (kColorStage1.x != 1) {
            vec4 texel1 = kTexture1 ? texture(uTexture1, vTex1) : vec4(0.0, 0.0, 0.0, 1.0);
            current = stage(kColorStage1, kAlphaStage1, current, texel1);
        }
    }
    if (kSpecular) current.rgb = min(current.rgb + vSpecular.rgb, 1.0);
    if (kAlphaFunc != 8 && !passes(floor(current.a * 255.0 + 0.5))) discard;
    fragColor = current;
#ifdef SECOND_COLOUR
    fragSecondColour = vec4(current.a * vWeight);
#endif
}
)";

std::string constant(const char* type, const std::string& name, const std::string& value) {
    return std::string("const ") + type + " " + name + " = " + value + ";\n";
}

// GLSL does not convert an integer to bool in an initialiser, so the words themselves are written.
std::string flag(bool value) {
    return value ? "true" : "false";
}

// The order matters: the shader's stage() reads x as the operation and y and z as its two
// arguments.
std::string triple(int op, int arg1, int arg2) {
    return "ivec3(" + std::to_string(op) + ", " + std::to_string(arg1) + ", " + std::to_string(arg2) + ")";
}

// Returns 0 on failure, with the log in `error`, which must not be null because it is written
// without a check.
GLuint compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log is cut to 2047 characters and a terminator; zero filling keeps it a valid string
    // even if the driver writes nothing.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// GLSL wants the version line first, and the constants must precede the functions that read them.
// A stage 0 with operation 4 and arguments 2 and 0 becomes "const ivec3 kColorStage0 = ivec3(4, 2,
// 0);", which multiplies texture by diffuse.
std::string FragmentShaderSource(const PipelineKey& key) {
    std::string source = "#version 330 core\n";
    // The index becomes part of the constant's name, and the shader text names stages 0 and 1, so
    // both must be produced here.
    for (int s = 0; s < kStageCount; ++s) {
        const StageKey& stage = key.stages[s];
        const std::string index = std::to_string(s);
        source += constant("bool", "kTexture" + index, flag(stage.texture));
        source +=
            constant("ivec3", "kColorStage" + index, triple(stage.colorOp, stage.colorArg1, stage.colorArg2));
        source +=
            constant("ivec3", "kAlphaStage" + index, triple(stage.alphaOp, stage.alphaArg1, stage.alphaArg2));
    }
    source += constant("bool", "kSpecular", flag(key.specular));
    // With 8 the shader skips the test altogether; otherwise it compares alpha rounded to 0..255,
    // so an alpha of 0.5 is tested as 128 and uAlphaRef has to be on that scale.
    source += constant("int", "kAlphaFunc", std::to_string(key.alphaFunc));
    if (key.secondColour) source += "#define SECOND_COLOUR\n";
    return source + kFragmentShader;
}

GLProgram::~GLProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GLProgram::Build(GLuint vertexShader, const PipelineKey& key, std::string* error) {
    const std::string source = FragmentShaderSource(key);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, source.c_str(), error);
    if (!fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Detaching leaves the shared vertex shader free for the next program. The fragment shader
    // stays attached, so its deletion takes effect when the program goes.
    glDetachShader(program_, vertexShader);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // program_ stays set after a failed link; the destructor deletes it when the caller drops the
    // object.
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        *error = std::string("shader link failed: ") + log;
        return false;
    }
    // glUniform calls act on the program in use, so it is bound first, and it stays bound
    // afterwards. The samplers keep units 0 and 1 for good.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(program_, "uTexture1"), 1);
    // A uniform the compiler dropped has location -1, as uAlphaRef may when the alpha test is off.
    // GL ignores writes to -1, so Upload needs no checks.
    transform_ = glGetUniformLocation(program_, "uTransform");
    textureFactor_ = glGetUniformLocation(program_, "uTextureFactor");
    alphaRef_ = glGetUniformLocation(program_, "uAlphaRef");
    return true;
}

void GLProgram::Upload(const PipelineValues& values) {
    // hasValues_ covers the first call: fresh uniforms are zero in GL while uploaded_ starts with
    // a texture factor of ones, so equality alone could skip a needed send.
    if (hasValues_ && values == uploaded_) return;
    glUniformMatrix4fv(transform_, 1, GL_FALSE, values.transform);
    glUniform4fv(textureFactor_, 1, values.textureFactor);
    glUniform1f(alphaRef_, values.alphaRef);
    uploaded_ = values;
    hasValues_ = true;
}

GLProgramCache::~GLProgramCache() {
    programs_.clear();
    if (vertexShader_) glDeleteShader(vertexShader_);
}

bool GLProgramCache::Initialise(std::string* error) {
    vertexShader_ = compile(GL_VERTEX_SHADER, kVertexShader, error);
    return vertexShader_ != 0;
}

// The cache keeps ownership; the pointer stays valid until the cache is destroyed, since a growing
// map moves the unique_ptr and not the program. Keys that pack to the same number share a program.
GLProgram* GLProgramCache::Find(const PipelineKey& key, std::string* error) {
    auto& program = programs_[key.Packed()];
    if (!program) {
        auto built = std::make_unique<GLProgram>();
        if (!built->Build(vertexShader_, key, error)) {
            // The lookup above has already inserted an empty slot. Removing it keeps Size to built
            // programs, and a later call for this key tries the build again.
            programs_.erase(key.Packed());
            return nullptr;
        }
        program = std::move(built);
    }
    return program.get();
}

}  // namespace platform::gpu
