#pragma once

#include <string_view>

#include <epoxy/gl.h>

#include "engine/render/GlShaders.h"

namespace engine::gl {

// A linked shader program; frees it when it goes.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links the two shader bodies under the dialect's version line and the
    // given #define lines. A shader that does not compile or link is logged with the
    // program's name and GL's own words.
    bool Build(std::string_view name, GlslDialect dialect, std::string_view defines, std::string_view vertexBody,
               std::string_view fragmentBody);

    GLuint id() const { return id_; }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
