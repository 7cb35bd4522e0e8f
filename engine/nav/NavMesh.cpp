/*
 * Turns static collider geometry into a tiled Detour navigation mesh and moves agents over it.
 * Colliders become world-space triangles, Bake cuts them into tiles that several threads run
 * through Recast, and the finished tiles go into one mesh with a query object on top. Position and
 * path queries bake the scene first when a bake is pending, so the first query after a scene
 * unload can be slow. Agents take corner points from CalculatePath, then Update walks them corner
 * by corner while holding them to the polygons. Mesh, query, settings and the pending flag are
 * shared through the runtime's NavMesh module.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {
// Set on each polygon in BuildTileData and required by the query filter; a polygon without it
// would be invisible to searches.
constexpr unsigned short kWalkFlag = 1;
// Sizes the stack arrays in CalculatePath, as does kMaxCorners.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
constexpr int kBakeThreads = 4;  // the machine is shared with the game's other threads

// Detour and Recast objects come from the libraries' own allocators, so each needs its matching
// free function rather than delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct HfDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct ChfDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct CsetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
// One tile's finished Detour data; the tiles are built side by side and
// added to the mesh in order, so the mesh is the same as one built in turn.
struct TileData {
    // Owned by whoever holds the struct until AddTile hands it to the mesh; there is no destructor
    // to free it. Null with ok set means an empty tile, which is not an error.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    bool ok = true;
};
struct PmeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DmeshDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Smallest power of two not below v: 30 gives 32, 32 stays 32, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up, so 1 << result is at least v: 32 gives 5 and 33 gives 6.
int Log2(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}
}  // namespace

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    // Holds a raw pointer to mesh. Declared after it so that it is destroyed first, the order
    // Reset also follows.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    // Cleared before or during any bake, even one that fails, so a scene without walkable ground
    // is not baked again on each query.
    bool bakePending = true;  // bake from the scene on the next query
    int polygons = 0;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    // Leaves settings and bakePending alone; callers decide whether a new bake should follow.
    void Reset() {
        query.reset();
        mesh.reset();
        polygons = 0;
    }
    // Looks for the closest polygon inside a box of half-size ext around p. Returns 0 when there
    // is no mesh or nothing in the box, and then leaves onMesh untouched.
    dtPolyRef Nearest(const Vector3& p, const float* ext, Vector3* onMesh) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        float pt[3]{};
        const float c[3]{p.x, p.y, p.z};
        // An empty box still counts as success in Detour, so the ref has to be tested as well.
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, pt)) || !ref) return 0;
        if (onMesh) *onMesh = Vector3(pt[0], pt[1], pt[2]);
        return ref;
    }
    bool AddTile(TileData& tile);  // takes the tile's data; false when it failed to build or add
};

// Appends a box as 8 vertices and 12 triangles, with toWorld applied to each corner. Indices are
// offset by the vertices already present, so shapes can be added in any order.
template <class F>
void NavMeshSource::AddCorners(F&& toWorld, const Vector3& center, const Vector3& size, bool mirrored) {
    const int b = (int)vertices.size();
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side per axis: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
        // (binary 101) is +x, -y, +z, and kFaces relies on this numbering.
        const Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                            center.z + ((i & 4) ? h.z : -h.z));
        vertices.push_back(toWorld(local));
    }
    // Faces wound so that cross(b - a, c - a) points outwards (up for the top).
    static const int kFaces[12][3] = {
        {2, 6, 3}, {3, 6, 7},  // top (+y)
        {0, 1, 4}, {1, 5, 4},  // bottom (-y)
        {1, 3, 5}, {3, 7, 5},  // +x
        {0, 4, 2}, {2, 4, 6},  // -x
        {4, 5, 6}, {5, 7, 6},  // +z
        {0, 2, 1}, {1, 2, 3},  // -z
    };
    // A mirrored transform flips the winding.
    for (const auto& f : kFaces) {
        // Swapping the last two indices restores the outward normal. Recast judges walkability by
        // the normal's upward part, so a wrongly wound top face would not be walkable.
        triangles.push_back(b + f[0]);
        triangles.push_back(b + (mirrored ? f[2] : f[1]));
        triangles.push_back(b + (mirrored ? f[1] : f[2]));
    }
}

void NavMeshSource::AddBox(const Transform& t, const Vector3& center, const Vector3& size) {
    const Vector3 s = t.lossyScale();
    // An odd number of negative scale axes mirrors the box: (-1, 1, 1) has product -1 and flips,
    // while (-1, -1, 1) has product 1 and is only a rotation.
    AddCorners([&](const Vector3& local) { return t.TransformPoint(local); }, center, size, s.x * s.y * s.z < 0.0f);
}

void NavMeshSource::AddBounds(const Vector3& lo, const Vector3& hi) {
    AddCorners([](const Vector3& p) { return p; }, (lo + hi) * 0.5f, hi - lo, false);
}

void NavMeshSource::AddTriangles(const std::vector<Vector3>& worldVerts, const std::vector<int>& tris) {
    const int b = (int)vertices.size();
    vertices.insert(vertices.end(), worldVerts.begin(), worldVerts.end());
    for (int i : tris) triangles.push_back(b + i);
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Get() { return Runtime::Current().Module<NavMesh>(); }

// Drops the mesh built from the old scene and lets the next query bake from whatever is loaded by
// then.
void NavMesh::SceneUnloading(int) {
    impl_->Reset();
    impl_->bakePending = true;
}
void NavMesh::Shutdown() { impl_->Reset(); }

// The flag is cleared before baking, so a failed bake simply reports false here until a scene
// unload or an explicit bake.
bool NavMesh::EnsureBaked() {
    if (impl_->bakePending) {
        impl_->bakePending = false;
        BakeScene(impl_->settings);
    }
    return impl_->query != nullptr;
}

NavMeshSource NavMesh::CollectStaticColliders() {
    NavMeshSource src;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        // Triggers do not block, and colliders on a rigidbody can move, so neither belongs in a
        // mesh baked once.
        if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        // Must come before the type tests below, whose last branch would add a wheel as a solid
        // bounding box.
        if (dynamic_cast<WheelCollider*>(c)) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            src.AddBox(*box->transform(), box->center(), box->size());
        } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
            const auto& m = mc->sharedMesh();
            if (!m) continue;
            std::vector<Vector3> w;
            w.reserve(m->vertices.size());
            for (const auto& v : m->vertices) w.push_back(mc->transform()->TransformPoint(v));
            src.AddTriangles(w, m->triangles);
        } else {
            // Round shapes block as their bounding box.
            Vector3 lo, hi;
            c->GetBounds(lo, hi);
            src.AddBounds(lo, hi);
        }
    }
    return src;
}

bool NavMesh::BakeScene(const NavMeshBuildSettings& settings) {
    auto& self = Get();
    self.impl_->bakePending = false;
    return Bake(CollectStaticColliders(), settings);
}

namespace {

TileData BuildTileData(const NavMeshSource& src, const rcConfig& base, const NavMeshBuildSettings& settings, int tx,
                       int ty, const float* orig);

}  // namespace

// On success the mesh owns the data and frees it with the tile. When addTile fails ownership stays
// here, so the data is freed by hand. An empty tile counts as success.
bool NavMesh::Impl::AddTile(TileData& t) {
    if (!t.ok) return false;
    if (!t.data) return true;
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(t.data);
        t.data = nullptr;
        return false;
    }
    t.data = nullptr;
    polygons += t.polygons;
    return true;
}

namespace {

// Runs the whole Recast pipeline for one tile. Called from several threads at once, so it only
// reads its inputs and keeps all working state local. Each early return of out reports failure,
// since ok starts false; an empty tile sets ok and leaves data null.
TileData BuildTileData(const NavMeshSource& src, const rcConfig& base, const NavMeshBuildSettings& settings, int tx,
                       int ty, const float* orig) {
    TileData out;
    out.ok = false;
    rcContext ctx(false);
    rcConfig cfg = base;
    const float tw = cfg.tileSize * cfg.cs;
    // The tile is grown by the border on all four sides so that erosion and region building see
    // the neighbouring geometry and edges line up between tiles. The y bounds come from base.
    cfg.bmin[0] = orig[0] + tx * tw - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = orig[2] + ty * tw - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = orig[0] + (tx + 1) * tw + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = orig[2] + (ty + 1) * tw + cfg.borderSize * cfg.cs;

    // Only the triangles that touch this tile.
    std::vector<int> tris;
    const int ntris = (int)src.triangles.size() / 3;
    for (int i = 0; i < ntris; ++i) {
        float lo[2]{1e30f, 1e30f}, hi[2]{-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = src.vertices[src.triangles[i * 3 + k]];
            lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
            lo[1] = std::min(lo[1], v.z), hi[1] = std::max(hi[1], v.z);
        }
        // Compares bounding boxes on the ground plane only. A triangle that spans several tiles is
        // kept by each of them.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), src.triangles.begin() + i * 3, src.triangles.begin() + i * 3 + 3);
    }
    if (tris.empty()) return out.ok = true, out;

    std::unique_ptr<rcHeightfield, HfDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return out;
    // Recast reads the vertices as a flat float array, hence the size check. The whole array is
    // passed because tris still holds indices into the full source.
    const float* verts = &src.vertices[0].x;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    const int nt = (int)tris.size() / 3;
    // Zero is Recast's unwalkable area; the marking step only raises triangles that are flat
    // enough. Steep ones are still rasterized and act as obstacles.
    std::vector<unsigned char> areas((size_t)nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, (int)src.vertices.size(), tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, (int)src.vertices.size(), tris.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb))
        return out;
    // Has to run before the ledge filter, because it can make spans walkable again that the ledge
    // filter ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, ChfDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return out;
    // No longer needed once the compact form exists; freeing it now lowers peak memory while
    // several tiles are in flight.
    hf.reset();
    // Shrinks the walkable area by the agent's radius, so later queries can treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
    // The region builder reads this distance field, so the order is fixed.
    if (!rcBuildDistanceField(&ctx, *chf)) return out;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

    std::unique_ptr<rcContourSet, CsetDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
    if (cset->nconts == 0) return out.ok = true, out;
    std::unique_ptr<rcPolyMesh, PmeshDeleter> pm(rcAllocPolyMesh());
    if (!pm || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm)) return out;
    std::unique_ptr<rcPolyMeshDetail, DmeshDeleter> dm(rcAllocPolyMeshDetail());
    if (!dm || !rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm))
        return out;
    if (pm->npolys == 0) return out.ok = true, out;
    for (int i = 0; i < pm->npolys; ++i) {
        // Recast's walkable id becomes Detour area 0, which the filter uses to look up a cost. The
        // flag decides whether the polygon can be used at all.
        if (pm->areas[i] == RC_WALKABLE_AREA) pm->areas[i] = 0;
        pm->flags[i] = kWalkFlag;
    }

    // The params only point into pm and dm. dtCreateNavMeshData copies everything into one block,
    // so both may be freed on return.
    dtNavMeshCreateParams p{};
    p.verts = pm->verts;
    p.vertCount = pm->nverts;
    p.polys = pm->polys;
    p.polyAreas = pm->areas;
    p.polyFlags = pm->flags;
    p.polyCount = pm->npolys;
    p.nvp = pm->nvp;
    p.detailMeshes = dm->meshes;
    p.detailVerts = dm->verts;
    p.detailVertsCount = dm->nverts;
    p.detailTris = dm->tris;
    p.detailTriCount = dm->ntris;
    // World units here, unlike the cell counts held in cfg.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // These bounds no longer include the border, which rcBuildContours took off.
    rcVcopy(p.bmin, pm->bmin);
    rcVcopy(p.bmax, pm->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return out;
    out.data = data;
    out.size = size;
    out.polygons = pm->npolys;
    return out.ok = true, out;
}

}  // namespace

// Replaces the current mesh. The old one is dropped first, so any failure leaves no mesh at all.
// The settings are stored even then, and s may be the stored settings themselves, which Reset does
// not touch.
bool NavMesh::Bake(const NavMeshSource& src, const NavMeshBuildSettings& s) {
    auto& im = *Get().impl_;
    im.Reset();
    im.settings = s;
    im.bakePending = false;
    if (src.triangles.empty() || src.vertices.empty()) return false;

    float bmin[3]{1e30f, 1e30f, 1e30f}, bmax[3]{-1e30f, -1e30f, -1e30f};
    for (const auto& v : src.vertices) {
        bmin[0] = std::min(bmin[0], v.x), bmin[1] = std::min(bmin[1], v.y), bmin[2] = std::min(bmin[2], v.z);
        bmax[0] = std::max(bmax[0], v.x), bmax[1] = std::max(bmax[1], v.y), bmax[2] = std::max(bmax[2], v.z);
    }
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so rounding never favours the agent. With
    // 0.25 cells, a radius of 0.6 becomes 3 cells and a climb of 0.4 becomes 1.
    cfg.walkableHeight = (int)std::ceil(s.agentHeight / cfg.ch);
    cfg.walkableClimb = (int)std::floor(s.agentClimb / cfg.ch);
    cfg.walkableRadius = (int)std::ceil(s.agentRadius / cfg.cs);
    cfg.maxEdgeLen = (int)(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; a higher value makes dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(16, s.tileSize);
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // One unit of room above and below, so a single flat floor still gets a volume. The x and z
    // bounds are filled in per tile.
    cfg.bmin[1] = bmin[1] - 1.0f;
    cfg.bmax[1] = bmax[1] + 1.0f;

    const float tw = cfg.tileSize * cfg.cs;
    // With 64 cells of 0.25 a tile is 16 wide, so a 90 by 75 area takes 6 by 5 tiles. The minimum
    // of 1 covers geometry with no extent on an axis.
    const int tilesX = std::max(1, (int)std::ceil((bmax[0] - bmin[0]) / tw));
    const int tilesZ = std::max(1, (int)std::ceil((bmax[2] - bmin[2]) / tw));
    // Tile and polygon indices share 22 bits of a 32-bit polygon ref, as Detour wants at least 10
    // left for its salt. 30 tiles take 5 bits, leaving 17 for polygons; the cap of 14 allows 16384
    // tiles.
    const int tileBits = std::min(Log2(NextPow2(tilesX * tilesZ)), 14);
    if ((1 << tileBits) < tilesX * tilesZ) {
        Debug::LogError("NavMesh: the area needs " + std::to_string(tilesX * tilesZ) + " tiles; raise the tile size");
        return false;
    }
    dtNavMeshParams np{};
    rcVcopy(np.orig, bmin);
    np.tileWidth = tw;
    np.tileHeight = tw;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    im.mesh.reset(dtAllocNavMesh());
    if (!im.mesh || dtStatusFailed(im.mesh->init(&np))) {
        im.Reset();
        return false;
    }
    // The tiles are independent: a few threads build them, and they are added in order.
    const int tiles = tilesX * tilesZ;
    std::vector<TileData> built((size_t)tiles);
    std::atomic<int> next{0};
    // The atomic counter hands out each index once, so every worker writes its own elements of
    // built and no lock is needed. Tiles run row by row: with 6 per row, index 8 is tile 2,1.
    auto work = [&] {
        for (int i = next++; i < tiles; i = next++) built[(size_t)i] = BuildTileData(src, cfg, s, i % tilesX, i / tilesX, bmin);
    };
    // The calling thread works too, hence the minus one: 30 tiles on 8 cores give 3 helpers.
    // hardware_concurrency may return 0, which the clamp turns into 1.
    const int helpers = std::min(tiles, std::clamp((int)std::thread::hardware_concurrency(), 1, kBakeThreads)) - 1;
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    // The workers use locals by reference, and built may only be read once they are done.
    for (auto& t : pool) t.join();
    // Done on one thread, as the mesh has no locking. A failed tile is logged and leaves a gap;
    // the bake still succeeds if other tiles hold polygons.
    for (int i = 0; i < tiles; ++i)
        if (!im.AddTile(built[(size_t)i]))
            Debug::LogWarning("NavMesh: tile " + std::to_string(i % tilesX) + "," + std::to_string(i / tilesX) +
                              " failed to bake");
    if (im.polygons == 0) {
        im.Reset();
        return false;
    }
    im.query.reset(dtAllocNavMeshQuery());
    if (!im.query || dtStatusFailed(im.query->init(im.mesh.get(), 4096))) {
        im.Reset();
        return false;
    }
    return true;
}

// Unlike a scene unload this leaves no bake pending, so queries keep failing until someone bakes
// explicitly.
void NavMesh::Clear() {
    auto& im = *Get().impl_;
    im.Reset();
    im.bakePending = false;
}
// Only looks; a pending bake is not triggered.
bool NavMesh::IsBaked() { return Get().impl_->query != nullptr; }
int NavMesh::PolygonCount() { return Get().impl_->polygons; }
const NavMeshBuildSettings& NavMesh::Settings() { return Get().impl_->settings; }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
    hit = {};
    auto& self = Get();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0.0f) || !self.EnsureBaked()) return false;
    const float ext[3]{maxDistance, maxDistance, maxDistance};
    Vector3 p;
    if (!self.impl_->Nearest(source, ext, &p)) return false;
    const float d = Vector3::Distance(p, source);
    // The search volume is a box, whose corners lie beyond maxDistance: with 2, a point offset by
    // (2, 0, 2) is about 2.83 away and is rejected here.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Finds the polygon corridor, then pulls it tight into corners, the first being the start snapped
// to the mesh. When the target cannot be reached it still returns true with a path towards it, and
// only complete tells the difference.
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, bool* complete) {
    corners.clear();
    if (complete) *complete = false;
    auto& self = Get();
    if (!self.EnsureBaked()) return false;
    auto& im = *self.impl_;
    const float ext[3]{2.0f, 4.0f, 2.0f};
    Vector3 s, e;
    const dtPolyRef sref = im.Nearest(from, ext, &s);
    const dtPolyRef eref = im.Nearest(to, ext, &e);
    if (!sref || !eref) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const float sp[3]{s.x, s.y, s.z}, ep[3]{e.x, e.y, e.z};
    if (dtStatusFailed(im.query->findPath(sref, eref, sp, ep, &im.filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    float end[3]{ep[0], ep[1], ep[2]};
    const bool reached = polys[npolys - 1] == eref;
    // A partial path ends on another polygon, so the end point is moved to the spot there closest
    // to the target.
    if (!reached) im.query->closestPointOnPoly(polys[npolys - 1], ep, end, nullptr);
    float pts[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(im.query->findStraightPath(sp, end, polys, npolys, pts, nullptr, nullptr, &n, kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    if (complete) *complete = reached;
    return !corners.empty();
}

// --- Agent ---

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    arrived_ = false;
    std::vector<Vector3> c;
    if (!NavMesh::CalculatePath(transform()->position(), target, c)) {
        corners_.clear();
        return false;
    }
    // The first corner is the start itself.
    if (!c.empty()) c.erase(c.begin());
    corners_ = std::move(c);
    // Forces Update to look up the polygon again from the agent's current position.
    polyRef_ = 0;
    // Nothing left after the start means the agent already stands at the target.
    if (corners_.empty()) arrived_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    velocity_ = Vector3::zero();
}

// Snaps to the mesh within 2 units, or changes nothing and returns false. The old path and polygon
// belong to the old place, so both are dropped.
bool NavMeshAgent::Warp(const Vector3& p) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, hit, 2.0f)) return false;
    transform()->SetPosition(hit.position);
    ResetPath();
    polyRef_ = 0;
    return true;
}

// Length along the remaining corners, not the straight line to the target. Also 0 without a path,
// so 0 alone does not prove arrival.
float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0.0f;
    float d = Vector3::Distance(transform()->position(), corners_.front());
    for (size_t i = 1; i < corners_.size(); ++i) d += Vector3::Distance(corners_[i - 1], corners_[i]);
    return d;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshHit hit;
    return NavMesh::SamplePosition(transform()->position(), hit, 0.5f);
}

// The path is kept; only the reported velocity is cleared.
void NavMeshAgent::OnDisable() { velocity_ = Vector3::zero(); }

// Advances along the corners, then corrects the result to the mesh surface, and derives velocity
// and heading from the corrected move.
void NavMeshAgent::Update() {
    // Cleared first so that each early return below reports an agent at rest.
    velocity_ = Vector3::zero();
    if (corners_.empty() || isStopped) return;
    if (remainingDistance() <= stoppingDistance) {
        corners_.clear();
        arrived_ = true;
        return;
    }
    auto& im = Runtime::Current().Module<NavMesh>().impl();
    // Does not bake by itself; without a mesh the agent waits and keeps its path.
    if (!im.query) return;
    Transform* t = transform();
    const Vector3 start = t->position();
    float step = speed * Time::deltaTime;
    Vector3 pos = start;
    // One frame may pass several corners. With a step of 0.5 and corners 0.2 and then 1.0 further
    // on, the first uses 0.2 and the remaining 0.3 goes towards the second.
    while (step > 0.0f && !corners_.empty()) {
        const Vector3 to = corners_.front();
        const float d = Vector3::Distance(pos, to);
        if (d <= step) {
            pos = to;
            step -= d;
            corners_.erase(corners_.begin());
        } else {
            // Here d is greater than step and so above zero, which rules out a division by zero.
            pos = pos + (to - pos) * (step / d);
            step = 0.0f;
        }
    }
    // Keep to the surface: slide along the polygons from the current one.
    const float ext[3]{1.0f, 2.0f, 1.0f};
    // Remembered between frames, so the agent stays on its own floor where surfaces overlap
    // instead of snapping to the nearest one.
    if (!polyRef_) polyRef_ = im.Nearest(start, ext, nullptr);
    if (polyRef_) {
        const float sp[3]{start.x, start.y, start.z}, tp[3]{pos.x, pos.y, pos.z};
        float res[3]{};
        dtPolyRef visited[16];
        int nv = 0;
        if (dtStatusSucceed(im.query->moveAlongSurface(polyRef_, sp, tp, &im.filter, res, visited, &nv, 16)) &&
            nv > 0) {
            // The last polygon visited is the one under the new position and the start of the next
            // move.
            polyRef_ = visited[nv - 1];
            float h = res[1];
            // moveAlongSurface does not settle the height, so y is read from the detail mesh. If
            // that fails, its own y is kept.
            if (dtStatusSucceed(im.query->getPolyHeight(polyRef_, res, &h))) res[1] = h;
            pos = Vector3(res[0], res[1], res[2]);
        }
    }
    // Uses the distance really covered, so an agent held back by an edge reports less than speed.
    // The check avoids dividing by zero in a paused frame.
    if (Time::deltaTime > 0.0f) velocity_ = (pos - start) * (1.0f / Time::deltaTime);
    t->SetPosition(pos);
    // Height is left out so the agent stays upright on slopes. The threshold skips moves too short
    // to give a direction.
    Vector3 flat(pos.x - start.x, 0.0f, pos.z - start.z);
    if (updateRotation && flat.magnitude() > 1e-4f) {
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat.normalized()),
                                                 angularSpeed * Time::deltaTime));
    }
    // Tested again after the move, so arrival shows in the same frame rather than the next.
    if (corners_.empty() || remainingDistance() <= stoppingDistance) {
        corners_.clear();
        arrived_ = true;
    }
}

}  // namespace engine
