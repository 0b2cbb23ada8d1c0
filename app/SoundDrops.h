#pragma once
// A sound file (WAV, FLAC, OGG, MP3) dropped on the window becomes the open scene's sound,
// kept as "Sounds/<scene>.<ext>" in the data folder, which recordings put into the movie.

namespace zendra::app {

void AddSoundDrops();

}  // namespace zendra::app
