#include "platform/gl_device.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <vector>

#include "platform/quad_runs.h"
#include "platform/sdl_window.h"

namespace platform {
namespace {

// A vertex as the fixed pipeline reads it from a client array.
struct gl_vertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
};

gl_vertex to_gl(const vertex& v) {
  const uint32_t c = v.colour;
  return {v.x, v.y, v.z, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24), v.u, v.v};
}

// Quads wait in runs of one state (platform/quad_runs.h) and go to GL one
// call a run, the runs in order, when anything else touches GL (a clear, the
// end of the scene, a texture made or released) or when this many wait.
constexpr std::size_t most_waiting_quads = 65536;

// The vertices of one run, kept from frame to frame for their room.
struct run_vertices {
  quad_state state;
  std::vector<gl_vertex> vertices;
};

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
    flush();
    if (!window_lost()) lost_ = false;
    set_viewport();
  }

  void setup_render_state() override {
    flush();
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
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    blend_ = applied_blend_ = dest_blend::inv_src_alpha;
    depth_ = applied_depth_ = false;
    wanted_ = 0;
    bind_now(0);
    set_viewport();
  }

  void begin_scene() override {
    flush();
    set_viewport();
  }
  void end_scene() override { flush(); }

  void clear(uint32_t argb) override {
    flush();
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                 (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void present() override {
    flush();
    SDL_GL_SwapWindow(window_.handle());
  }

  texture_id create_texture(int width, int height, const uint8_t* rgba) override {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    flush();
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
    flush();
    GLuint t = id;
    glDeleteTextures(1, &t);
    if (wanted_ == id) wanted_ = 0;
    if (bound_ == id) bind_now(0);
  }

  // Only remembered, like the blend: the next quad binds it if it is new.
  void bind_texture(texture_id id) override { wanted_ = id; }

  void draw_strip(const vertex v[4]) override {
    if (transparent(v)) return;
    if (waiting_quads_ >= most_waiting_quads) flush();
    const quad_state state{wanted_, blend_, depth_};
    const std::size_t run = grouping_.add(state, v);
    if (run == runs_used_) {
      if (runs_.size() == runs_used_) runs_.emplace_back();
      runs_[run].state = state;
      runs_[run].vertices.clear();
      ++runs_used_;
    }
    // The strip's two triangles, as GL_TRIANGLE_STRIP makes them.
    std::vector<gl_vertex>& out = runs_[run].vertices;
    for (int i : {0, 1, 2, 2, 1, 3}) out.push_back(to_gl(v[i]));
    ++waiting_quads_;
  }

  void move_quads_back(bool on) {
    flush();
    grouping_.move_back = on;
  }

  // Only remembered: a change takes effect with the next quad, so a change
  // undone before any quad costs nothing.
  void set_dest_blend(dest_blend blend) override { blend_ = blend; }
  void set_depth_enabled(bool enabled) override { depth_ = enabled; }

 private:
  void apply(const quad_state& state) {
    if (state.blend != applied_blend_)
      glBlendFunc(GL_SRC_ALPHA, state.blend == dest_blend::one ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (state.depth != applied_depth_) {
      if (state.depth) glEnable(GL_DEPTH_TEST);
      else glDisable(GL_DEPTH_TEST);
    }
    applied_blend_ = state.blend;
    applied_depth_ = state.depth;
    if (state.texture != bound_) bind_now(state.texture);
  }

  void bind_now(texture_id id) {
    bound_ = id;
    if (id == 0) {
      glBindTexture(GL_TEXTURE_2D, 0);
      glDisable(GL_TEXTURE_2D);  // quads draw in their vertex colour
    } else {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, id);
    }
  }

  // Colour modulates the texture and the alpha test drops every fragment
  // below 1/255: a quad whose four corners have alpha 0 writes no pixel, in
  // any blend and with or without the depth test. Hidden dialogs and faded
  // pictures are drawn that way every frame, and a software renderer would
  // still shade each of their pixels.
  static bool transparent(const vertex v[4]) {
    return ((v[0].colour | v[1].colour | v[2].colour | v[3].colour) >> 24) == 0;
  }

  bool window_lost() const {
    return window_.fullscreen() && (window_.minimised() || !window_.has_focus());
  }

  // The logical screen fills the window's picture area: the whole drawable in
  // a window, its own 4:3 in full screen.
  void set_viewport() {
    int x = 0, y = 0, w = 0, h = 0;
    window_.picture_viewport(x, y, w, h);
    glViewport(x, y, w, h);
  }

  void flush() {
    if (runs_used_ == 0) return;
    const auto stride = static_cast<GLsizei>(sizeof(gl_vertex));
    for (std::size_t r = 0; r < runs_used_; ++r) {
      const std::vector<gl_vertex>& run = runs_[r].vertices;
      apply(runs_[r].state);
      glVertexPointer(3, GL_FLOAT, stride, &run[0].x);
      glColorPointer(4, GL_UNSIGNED_BYTE, stride, &run[0].r);
      glTexCoordPointer(2, GL_FLOAT, stride, &run[0].u);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(run.size()));
    }
    runs_used_ = 0;
    waiting_quads_ = 0;
    grouping_.clear();
  }

  sdl_window& window_;
  SDL_GLContext context_;
  texture_id bound_ = 0;   // what GL has
  texture_id wanted_ = 0;  // what the next quad is drawn with
  dest_blend blend_ = dest_blend::inv_src_alpha;  // asked for
  dest_blend applied_blend_ = dest_blend::inv_src_alpha;  // what GL has
  bool depth_ = false;
  bool applied_depth_ = false;
  bool lost_ = false;
  quad_runs grouping_;
  std::vector<run_vertices> runs_;
  std::size_t runs_used_ = 0;
  std::size_t waiting_quads_ = 0;
};

}  // namespace

void move_quads_back(device& d, bool on) {
  if (auto* gl = dynamic_cast<gl_device*>(&d)) gl->move_quads_back(on);
}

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
