/*
 * Gives the engine's components and assets names and field lists that code can look up at run
 * time. The Boost.Describe macros list the members of each type at compile time, and
 * RegisterEngineTypes then enters the types in the shared TypeRegistry under string names, with
 * their base types and a few callable methods. The two halves are kept by hand: a new type needs a
 * registration, and a new field needs a place in its description. Registration also sets the
 * execution order of the EventSystem.
 */
#include "engine/reflect/EngineTypes.h"

#include "engine/render/Camera.h"

#include <boost/describe.hpp>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// Descriptions live in the types' namespace: Boost.Describe finds them by argument-dependent lookup.
namespace engine {

// The first list names described bases and the second the members the type adds. BoxCollider has
// no described base here, so it lists isTrigger itself although Collider declares it, while
// BoxCollider2D names Collider2D and adds only its size. A member left out is invisible to
// anything that walks the description, as run-time state such as a collider's _attachedTo is meant
// to be. The descriptor carries the member's identifier as its name, so renaming a member also
// changes the name seen through the description.
BOOST_DESCRIBE_STRUCT(BoxCollider, (), (isTrigger, center, size))
BOOST_DESCRIBE_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)
BOOST_DESCRIBE_STRUCT(Rigidbody2D, (), (bodyType, mass, gravityScale))
BOOST_DESCRIBE_STRUCT(Collider2D, (), (offset, friction, density))
BOOST_DESCRIBE_STRUCT(BoxCollider2D, (Collider2D), (size))
BOOST_DESCRIBE_STRUCT(CircleCollider2D, (Collider2D), (radius))
BOOST_DESCRIBE_STRUCT(Camera, (), (orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane))

// Rendering: materials, meshes, textures and sprites as data assets; renderers and camera settings as components.
BOOST_DESCRIBE_ENUM(TextureWrapMode, Repeat, Clamp)
BOOST_DESCRIBE_ENUM(FilterMode, Point, Bilinear)
BOOST_DESCRIBE_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)
BOOST_DESCRIBE_STRUCT(FloatProperty, (), (name, value))
BOOST_DESCRIBE_STRUCT(ColorProperty, (), (name, value))
BOOST_DESCRIBE_STRUCT(VectorProperty, (), (name, value))
BOOST_DESCRIBE_STRUCT(TextureProperty, (), (name, value, offset, scale))
BOOST_DESCRIBE_STRUCT(PropertySheet, (), (floats, colors, vectors, textures))
BOOST_DESCRIBE_STRUCT(Material, (), (shaderName, renderQueue, shaderKeywords, properties))
BOOST_DESCRIBE_STRUCT(SubMesh, (), (indexStart, indexCount))
BOOST_DESCRIBE_STRUCT(Mesh, (), (vertices, normals, uv, uv2, colors, triangles, subMeshes))
BOOST_DESCRIBE_STRUCT(Texture, (), (wrapMode, filterMode))
BOOST_DESCRIBE_STRUCT(Texture2D, (Texture), (file))
BOOST_DESCRIBE_STRUCT(Sprite, (), (texture, rect, pivot, pixelsPerUnit))
BOOST_DESCRIBE_STRUCT(MeshFilter, (), (sharedMesh))
BOOST_DESCRIBE_STRUCT(Renderer, (), (sharedMaterials, sortingOrder))
BOOST_DESCRIBE_STRUCT(MeshRenderer, (Renderer), ())
BOOST_DESCRIBE_STRUCT(LineRenderer, (Renderer),
                      (positions, useWorldSpace, loop, startWidth, endWidth, colorGradient))
BOOST_DESCRIBE_STRUCT(SpriteRenderer, (Renderer), (sprite, color, flipX, flipY))
BOOST_DESCRIBE_STRUCT(ParticleSystem, (Renderer),
                      (duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                       gravityModifier, simulationSpace, maxParticles, rateOverTime, bursts, shape, shapeAngle,
                       shapeRadius, colorOverLifetime, sizeOverLifetime, subEmitters, subEmitterCount,
                       useAutoRandomSeed, randomSeed))
BOOST_DESCRIBE_STRUCT(TrailRenderer, (Renderer),
                      (time, widthCurve, widthMultiplier, colorGradient, minVertexDistance, emitting, maxPositions))
BOOST_DESCRIBE_STRUCT(CameraRenderSettings, (), (backgroundColor, clearFlags, cullingMask, targetTexture))

// The interface toolkit (the widgets describe themselves beside their classes).
BOOST_DESCRIBE_STRUCT(RectTransform, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))
BOOST_DESCRIBE_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)
BOOST_DESCRIBE_STRUCT(Canvas, (), (renderMode, worldCamera, sortingOrder))
BOOST_DESCRIBE_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
BOOST_DESCRIBE_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
BOOST_DESCRIBE_STRUCT(CanvasScaler, (),
                      (uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight))
BOOST_DESCRIBE_STRUCT(UICanvasGroup, (), (alpha, interactable, blocksRaycasts, ignoreParentGroups))
BOOST_DESCRIBE_STRUCT(Font, (), (family, fallbackFamilies))

void RegisterEngineTypes() {
  // The strings are separate from the C++ names, although the two match for every class here:
  // renaming a class leaves its registered name as it was until the string is edited too. In each
  // family the base is registered before the types that name it, an order to keep when adding one.
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<BoxCollider>("BoxCollider");
  types.Register<Rigidbody2D>("Rigidbody2D");
  // Abstract, since AddShapeTo is pure virtual, so no object is ever exactly this type; the box
  // and circle colliders below name it as their base.
  types.Register<Collider2D>("Collider2D");
  // The base given here repeats the one in the description above, and the two should agree.
  types.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>();
  types.Register<CircleCollider2D>("CircleCollider2D").Base<Collider2D>();
  types.Register<Camera>("Camera");
  // The animation and audio types have no description above; this function gives them their names
  // alone, and none of them is given a base.
  types.Register<Animator>("Animator");
  types.Register<AnimatorController>("AnimatorController");
  types.Register<AnimatorOverrideController>("AnimatorOverrideController");
  types.Register<AnimationClip>("AnimationClip");
  types.Register<Animation>("Animation");
  types.Register<AudioClip>("AudioClip");
  types.Register<AudioSource>("AudioSource");

  // Materials and meshes get names of their own, while the parts described with them, such as
  // PropertySheet and SubMesh, are described above but not registered by name here.
  types.Register<Material>("Material");
  types.Register<Mesh>("Mesh");
  types.Register<Texture>("Texture");
  types.Register<Texture2D>("Texture2D").Base<Texture>();
  types.Register<Sprite>("Sprite");
  types.Register<MeshFilter>("MeshFilter");
  // The shared base of the renderers, including ParticleSystem and TextMesh; its description holds
  // the materials and sorting order, so the derived descriptions need not repeat them.
  types.Register<Renderer>("Renderer");
  types.Register<MeshRenderer>("MeshRenderer").Base<Renderer>();
  types.Register<LineRenderer>("LineRenderer").Base<Renderer>();
  types.Register<SpriteRenderer>("SpriteRenderer").Base<Renderer>();
  types.Register<ParticleSystem>("ParticleSystem").Base<Renderer>();
  types.Register<TrailRenderer>("TrailRenderer").Base<Renderer>();
  // Registered apart from Camera and without a base: the lens values are in Camera's description,
  // and the background, clearing, culling mask and target are in this one.
  types.Register<CameraRenderSettings>("CameraRenderSettings");

  types.Register<Font>("Font");
  // Relies on Renderer having been registered in the group above, so this line cannot move ahead
  // of that group without breaking the order of bases first.
  types.Register<TextMesh>("TextMesh").Base<Renderer>();

  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasScaler>("CanvasScaler");
  types.Register<UICanvasGroup>("UICanvasGroup");
  types.Register<UIRectMask>("UIRectMask");
  // Base of the image, raw image and text types that follow.
  types.Register<UIGraphic>("UIGraphic");
  types.Register<UIImage>("UIImage").Base<UIGraphic>();
  types.Register<UIRawImage>("UIRawImage").Base<UIGraphic>();
  types.Register<UIText>("UIText").Base<UIGraphic>();
  types.Register<UISelectable>("UISelectable");
  // Ties the name Press to the member function through its pointer. As with the types, the string
  // stays the same when the C++ method is renamed.
  types.Register<UIButton>("UIButton").Base<UISelectable>().Method("Press", &UIButton::Press);
  types.Register<UIToggleGroup>("UIToggleGroup").Method("SetAllTogglesOff", &UIToggleGroup::SetAllTogglesOff);
  // Toggles are selectables, while the group that holds them, registered just above, has no base.
  types.Register<UIToggle>("UIToggle").Base<UISelectable>();
  types.Register<UISlider>("UISlider").Base<UISelectable>();
  types.Register<UIInputField>("UIInputField").Base<UISelectable>();
  types.Register<UIScrollRect>("UIScrollRect");
  types.Register<UILayoutElement>("UILayoutElement");
  // Registered before the horizontal and vertical groups, which both name it as their base.
  types.Register<UILayoutGroup>("UILayoutGroup");
  types.Register<UIHorizontalLayoutGroup>("UIHorizontalLayoutGroup").Base<UILayoutGroup>();
  types.Register<UIVerticalLayoutGroup>("UIVerticalLayoutGroup").Base<UILayoutGroup>();
  types.Register<EventSystem>("EventSystem");
  // Presses reach the interface before anything else reads the frame's touches.
  Runtime::SetExecutionOrder<EventSystem>(-1000);
  // The lists of scene data, as stored type records name them.
  types.RegisterGenericDefinition("List`1", 1);
}

}  // namespace engine
