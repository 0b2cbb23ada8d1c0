#pragma once
// Where every character's bones stand at chosen frames of the open scene's movie, played as a
// recording plays it, in glTF's right-handed space (our z mirrored): what an exported .glb must
// show at those frames, so that another program's reading of the file can be checked against
// the movie itself rather than against the file.

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace zendra::app {

constexpr int kLastMovieFrame = -1;

// "0,15,last": movie frames counted from 0 (the first picture), "last" for the movie's last.
// False with `error` for anything else.
bool ParseMovieFrames(const std::string& text, std::vector<int>& frames, std::string& error);

// Plays the movie through the largest frame asked for and writes one JSON object to `out`:
// {"scene", "frames" (the movie's count), "fps", "characters": [{"name", "bones": [19 names],
// "at": [{"frame", "time", "positions": [[x, y, z] x 19]}]}]}; characters are numbered as the
// export names them. With `camera`, "cameras": [{"frame", "translation", "rotation", "yfov",
// "znear", "zfar"}], the movie camera as a glTF camera (the scene's camera at those frames, when
// it has keys; `camera` is put back afterwards) (looking down -z, yfov in radians, or ymag
// when it is orthographic), so
// that the positions can be found in the movie's pictures. False with `error` when a frame lies
// past the movie's end.
bool WriteMovieBones(const std::vector<int>& frames, engine::Camera* camera, std::ostream& out,
                     std::string& error);

}  // namespace zendra::app
