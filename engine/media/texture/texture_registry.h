#pragma once
// The texture registry: one program-wide map from a key to a texture, holding no reference.
// A texture loaded from files is listed under its image name and alpha name (lower-cased,
// '/' turned into '\', joined by a separator so that no two pairs share a key); a texture
// without a name under the next number of a counter ("0", "1", ...).
#include <string>
#include <vector>

class CBaseTexture;

void grRegisterTexture(const std::string& imageName, const std::string& alphaName, CBaseTexture* texture);
void grRegisterUnnamedTexture(CBaseTexture* texture);
// The registered texture of the pair, or null; no reference is added.
CBaseTexture* grFindTexture(const std::string& imageName, const std::string& alphaName);
// Removes the texture's entry (CBaseTexture::Destroy calls it).
void grUnregisterTexture(CBaseTexture* texture);
// The registered textures in registration order.
std::vector<CBaseTexture*> grGetRegisteredTextures();

// Device loss and shutdown: every texture still registered is reported ("Error! grKillFocus
// texture left undeleted!") and loses all its references, which destroys it.
void grReleaseAllTextures();
// The final shutdown: deletes every texture that remains and empties the registry.
void grDeleteAllTextures();
