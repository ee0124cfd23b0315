/*
 * Builds shader programs from source text and reports GL's messages when that fails. Build
 * compiles the vertex stage, then the fragment stage, links the two and takes ownership of the
 * result; at each failure it deletes what it had made so far.
 */
#include "engine/render/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, so a length of 12 holds 11 characters; the text is cut
    // at the first null below.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
                  : glGetShaderInfoLog(object, length, nullptr, text.data());
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    }
    return text;
}

GLuint Compile(std::string_view programName, GLenum stage, GlslDialect dialect, std::string_view defines,
               std::string_view body) {
    const std::string_view header = VersionHeader(dialect);
    // The version line has to come before the defines and the code. Lengths are passed because a
    // string_view need not end in a null.
    const GLchar* parts[] = {header.data(), defines.data(), body.data()};
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        Log::Error("The " + std::string(programName) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, GlslDialect dialect, std::string_view defines,
                      std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, dialect, defines, vertexBody);
    // Skipped when the vertex stage failed, so a single zero test covers both.
    const GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, dialect, defines, fragmentBody) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps an attached shader until its program is deleted, so these just give up our hold on
    // them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Log::Error("The " + std::string(name) + " shaders do not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // Replaced only after a successful link: a failed rebuild leaves the earlier program usable.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace engine::gl
