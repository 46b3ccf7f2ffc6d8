#pragma once
// Values the renderer hands to the graphics device. Formats, primitive types, blend factors and
// texture operations keep the numbers of the fixed-function device the data was made for, since
// those numbers come from draw states and format records.
#include <cstdint>

namespace platform::gpu {

// Result codes, as the error log prints them.
enum class Result : uint32_t {
    Ok = 0,
    DeviceLost = 0x88760868,
    DeviceNotReset = 0x88760869,
    InvalidCall = 0x8876086C,
    OutOfMemory = 0x8007000E,
};

enum class Format : int32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8B8G8R8 = 32,
    X8B8G8R8 = 33,
};

enum class FormatUsage { Texture, RenderTarget };

namespace Lock {
constexpr uint32_t ReadOnly = 0x10;
constexpr uint32_t Discard = 0x2000;
constexpr uint32_t NoOverwrite = 0x1000;
}  // namespace Lock

enum class Primitive : int32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// The one vertex layout: position, diffuse and specular colours (0xAARRGGBB), two coordinate sets.
constexpr uint32_t kVertexFormatXyzDiffuseSpecularTex2 = 0x2C2;
constexpr int kVertexStride = 36;

enum class RenderState : int {
    ZEnable,
    ShadeMode,
    ZWriteEnable,
    AlphaTestEnable,
    LastPixel,
    SrcBlend,
    DestBlend,
    CullMode,
    ZFunc,
    AlphaRef,
    AlphaFunc,
    DitherEnable,
    AlphaBlendEnable,
    SpecularEnable,
    TextureFactor,
    SeparateAlphaBlendEnable,
    SrcBlendAlpha,
    DestBlendAlpha,
    ColorWriteEnable,
    Clipping,
    Lighting,
    Ambient,
    ColorVertex,
    LocalViewer,
    DiffuseMaterialSource,
    SpecularMaterialSource,
    AmbientMaterialSource,
    EmissiveMaterialSource,
    VertexBlend,
    ClipPlaneEnable,
    FogEnable,
    RangeFogEnable,
    FogDensity,
    FogStart,
    FogEnd,
    FogTableMode,
    FogVertexMode,
    Count
};

enum class StageState : int { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, Count };

enum class SamplerState : int { AddressU, AddressV, MagFilter, MinFilter, MipFilter, Count };

constexpr int kStageCount = 2;

namespace Blend {
constexpr uint32_t Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6,
                   DestAlpha = 7, InvDestAlpha = 8, DestColor = 9, InvDestColor = 10, SrcAlphaSat = 11;
// One minus the fragment's second colour, which is its alpha times the second coordinate set's u
// (0 or 1 across a primitive): as a destination factor it keeps 1 - alpha of the destination where
// u is 1 and all of it where u is 0, so that alpha-blended and additive primitives share a draw.
// The second stage must be off, as the coordinates are read in its place.
constexpr uint32_t InvSrcColor2 = 17;
}  // namespace Blend

namespace TextureOp {
constexpr uint32_t Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4, Modulate2x = 5, Modulate4x = 6,
                   Add = 7, AddSigned = 8, Subtract = 10;
}

namespace TextureArg {
constexpr uint32_t Diffuse = 0, Current = 1, Texture = 2, TFactor = 3, Specular = 4;
}

namespace Address {
constexpr uint32_t Wrap = 1, Mirror = 2, Clamp = 3;
}

namespace Filter {
constexpr uint32_t None = 0, Point = 1, Linear = 2;
}

namespace Compare {
constexpr uint32_t Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7,
                   Always = 8;
}

namespace Cull {
constexpr uint32_t None = 1, Clockwise = 2, CounterClockwise = 3;
}

namespace Shade {
constexpr uint32_t Flat = 1, Gouraud = 2;
}

namespace MaterialSource {
constexpr uint32_t Material = 0, Colour1 = 1, Colour2 = 2;
}

enum class TransformKind { World, Projection };

// Row-vector convention: a point p becomes p x m.
struct Matrix {
    float m[4][4];
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Pixels of the back buffer, top-left origin.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

}  // namespace platform::gpu
