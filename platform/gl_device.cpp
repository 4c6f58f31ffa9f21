#include "platform/gl_device.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/sdl_window.h"

namespace platform {
namespace {

class gl_device : public device {
 public:
  gl_device(sdl_window& w, SDL_GLContext ctx) : window_(w), context_(ctx) {}
  ~gl_device() override {
    SDL_GL_MakeCurrent(window_.handle(), nullptr);
    SDL_GL_DeleteContext(context_);
  }

  coop_level test_cooperative_level() override {
    // A full-screen window that is minimised or has lost focus has lost its
    // device; once it is back, the program must reset.
    if (window_lost()) {
      lost_ = true;
      return coop_level::lost;
    }
    return lost_ ? coop_level::not_reset : coop_level::ok;
  }

  void reset(const device_params&) override {
    if (!window_lost()) lost_ = false;
    set_viewport();
  }

  void setup_render_state() override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.9999, 1.49999, 0.0, 0.01, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 1.0f / 255.0f);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bind_texture(0);
    set_viewport();
  }

  void begin_scene() override { set_viewport(); }
  void end_scene() override {}

  void clear(uint32_t argb) override {
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                 (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void present() override { SDL_GL_SwapWindow(window_.handle()); }

  texture_id create_texture(int width, int height, const uint8_t* rgba) override {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) return 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    bool ok = glGetError() == GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, bound_);
    if (!ok) {
      glDeleteTextures(1, &id);
      return 0;
    }
    return id;
  }

  void release_texture(texture_id id) override {
    if (id == 0) return;
    GLuint t = id;
    glDeleteTextures(1, &t);
    if (bound_ == id) bind_texture(0);
  }

  void bind_texture(texture_id id) override {
    bound_ = id;
    if (id == 0) {
      glBindTexture(GL_TEXTURE_2D, 0);
      glDisable(GL_TEXTURE_2D);  // quads draw in their vertex colour
    } else {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, id);
    }
  }

  void draw_strip(const vertex v[4]) override {
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
      uint32_t c = v[i].colour;
      glColor4ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c), GLubyte(c >> 24));
      glTexCoord2f(v[i].u, v[i].v);
      glVertex3f(v[i].x, v[i].y, v[i].z);
    }
    glEnd();
  }

  void set_dest_blend(dest_blend blend) override {
    glBlendFunc(GL_SRC_ALPHA, blend == dest_blend::one ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  }

  void set_depth_enabled(bool enabled) override {
    if (enabled) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
  }

 private:
  bool window_lost() const {
    return window_.fullscreen() && (window_.minimised() || !window_.has_focus());
  }

  // The logical screen stretches over the whole drawable, whatever its shape.
  void set_viewport() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.handle(), &w, &h);
    glViewport(0, 0, w, h);
  }

  sdl_window& window_;
  SDL_GLContext context_;
  texture_id bound_ = 0;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<device> create_gl_device(window_system& ws) {
  auto* w = dynamic_cast<sdl_window*>(&ws);
  if (!w || !w->handle()) return nullptr;
  SDL_GLContext ctx = SDL_GL_CreateContext(w->handle());
  if (!ctx) return nullptr;
  if (SDL_GL_MakeCurrent(w->handle(), ctx) != 0) {
    SDL_GL_DeleteContext(ctx);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // present at once, no vertical sync
  return std::make_unique<gl_device>(*w, ctx);
}

}  // namespace platform
