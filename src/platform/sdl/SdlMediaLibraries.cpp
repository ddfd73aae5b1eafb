// The picture, font and sound libraries of SDL, opened when the game first decodes a picture,
// draws a text or opens the audio: a headless start that takes no screenshot loads none of them
// nor the codecs they bring. SDL itself stays linked, since the window needs it at once.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/SharedLibrary.h"

namespace {

engine::SharedLibrary image(VERDANIA_SONAME_SDL2_IMAGE);
engine::SharedLibrary ttf(VERDANIA_SONAME_SDL2_TTF);
engine::SharedLibrary mixer(VERDANIA_SONAME_SDL2_MIXER);

}  // namespace

VERDANIA_LAZY_FUNCTION(image, SDL_Surface*, IMG_Load, (const char* file), (file))
VERDANIA_LAZY_FUNCTION(image, SDL_Surface*, IMG_LoadSVG_RW, (SDL_RWops * src), (src))
VERDANIA_LAZY_FUNCTION(image, SDL_Surface*, IMG_LoadSizedSVG_RW,
                       (SDL_RWops * src, int width, int height), (src, width, height))
VERDANIA_LAZY_FUNCTION(image, int, IMG_SavePNG, (SDL_Surface * surface, const char* file),
                       (surface, file))

VERDANIA_LAZY_FUNCTION(ttf, int, TTF_Init, (void), ())
VERDANIA_LAZY_FUNCTION(ttf, void, TTF_Quit, (void), ())
VERDANIA_LAZY_FUNCTION(ttf, TTF_Font*, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize),
                       (src, freesrc, ptsize))
VERDANIA_LAZY_FUNCTION(ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
VERDANIA_LAZY_FUNCTION(ttf, void, TTF_SetFontWrappedAlign, (TTF_Font * font, int align),
                       (font, align))
VERDANIA_LAZY_FUNCTION(ttf, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
                       (font, text, w, h))
VERDANIA_LAZY_FUNCTION(ttf, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
                       (TTF_Font * font, const char* text, SDL_Color fg, Uint32 wrapLength),
                       (font, text, fg, wrapLength))

VERDANIA_LAZY_FUNCTION(mixer, int, Mix_OpenAudio,
                       (int frequency, Uint16 format, int channels, int chunksize),
                       (frequency, format, channels, chunksize))
VERDANIA_LAZY_FUNCTION(mixer, void, Mix_CloseAudio, (void), ())
VERDANIA_LAZY_FUNCTION(mixer, int, Mix_AllocateChannels, (int numchans), (numchans))
VERDANIA_LAZY_FUNCTION(mixer, Mix_Chunk*, Mix_LoadWAV, (const char* file), (file))
VERDANIA_LAZY_FUNCTION(mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc),
                       (src, freesrc))
VERDANIA_LAZY_FUNCTION(mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
VERDANIA_LAZY_FUNCTION(mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                       (channel, chunk, loops))
VERDANIA_LAZY_FUNCTION(mixer, int, Mix_HaltChannel, (int channel), (channel))
VERDANIA_LAZY_FUNCTION(mixer, int, Mix_Playing, (int channel), (channel))
VERDANIA_LAZY_FUNCTION(mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel))
