# Writes the scenery, ground-cover and effect templates and their materials under content/.
# Run from anywhere: python3 tools/gen_scenery.py (then run the content tests).
import json, math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')

def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(dumps(obj) + '\n')

def dumps(obj, indent=0):
    # Compact leaves (vectors, component objects) on one line, hierarchy indented.
    pad = '  ' * indent
    if isinstance(obj, dict) and ('children' in obj or 'components' in obj or 'name' in obj and indent == 0):
        items = []
        for k, v in obj.items():
            if k == 'children':
                inner = ',\n'.join('  ' * (indent + 2) + dumps(c, indent + 2) for c in v)
                items.append(pad + '  "children": [\n' + inner + '\n' + pad + '  ]')
            elif k == 'components':
                inner = ',\n'.join('  ' * (indent + 2) + json.dumps(c, ensure_ascii=False) for c in v)
                items.append(pad + '  "components": [\n' + inner + '\n' + pad + '  ]')
            else:
                items.append(pad + '  ' + json.dumps(k) + ': ' + json.dumps(v, ensure_ascii=False))
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    return json.dumps(obj, ensure_ascii=False)

MAT = 'Materials/Scenery/'
def mat(name, color, emission=None):
    m = {'color': color}
    if emission: m['emission'] = emission
    write(f'Materials/Scenery/{name}.json', m)
    return MAT + name

# ---- palette ----
# shared
gold = mat('Gold', '#FFC21AFF', '#4A3300FF')
goldDark = mat('Gold Dark', '#D9920EFF', '#2A1A00FF')
goldGlow = mat('Gold Glow', '#FFE58A80', '#6A5200FF')
wood = mat('Crate Wood', '#C08A55FF')
woodDark = mat('Crate Wood Dark', '#7F5532FF')
barrel = mat('Barrel Wood', '#A86F45FF')
iron = mat('Barrel Iron', '#4E4A48FF')
grass = mat('Grass', '#8DB842FF')
grassLight = mat('Grass Light', '#B3D465FF')
stripeA = mat('Stripe Light', '#C9D98CFF')
stripeB = mat('Stripe Dark', '#A3B866FF')
pebble = mat('Pebble', '#A7A39BFF')
# Scene_1: green meadow
bark = mat('Bark', '#7A5230FF')
leaf = mat('Leaf Green', '#3FA34DFF')
leafLight = mat('Leaf Light', '#6CC255FF')
leafDark = mat('Leaf Dark', '#2A7A3BFF')
rockGrey = mat('Rock Grey', '#9A9A94FF')
rockGreyDark = mat('Rock Grey Dark', '#76766FFF')
petalRed = mat('Petal Red', '#E8474CFF')
petalYellow = mat('Petal Yellow', '#F7D038FF')
stem = mat('Stem', '#4C8C2BFF')
pumpkin = mat('Pumpkin', '#F08A24FF')
# Scene_2: autumn desert
cactus = mat('Cactus', '#5E8C3AFF')
sand = mat('Sandstone', '#D9A066FF')
sandDark = mat('Sandstone Dark', '#B4743EFF')
autumn = mat('Leaf Autumn', '#E2712BFF')
autumnDeep = mat('Leaf Autumn Deep', '#B8461FFF')
dryBush = mat('Dry Bush', '#A8743AFF')
clay = mat('Clay', '#C65D3BFF')
clayDark = mat('Clay Dark', '#8E3B25FF')
# Scene_3: snow and ice
pine = mat('Pine', '#1F5E3AFF')
snow = mat('Snow', '#F4F8FCFF')
ice = mat('Ice', '#9FD8F2D0', '#1A3A4AFF')
iceDeep = mat('Ice Deep', '#6FB8E0D0', '#10303FFF')
stoneBlue = mat('Stone Blue', '#7D8FA0FF')
carrot = mat('Carrot', '#F2772EFF')
coal = mat('Coal', '#2B2B2EFF')

# ---- building blocks ----
def part(name, mesh, material, pos, scale=None, rot=None, children=None, active=None):
    o = {'name': name}
    if active is not None: o['active'] = active
    o['position'] = pos
    if rot: o['rotation'] = rot
    if scale is not None: o['scale'] = scale
    o['components'] = [{'type': 'MeshRenderer', 'mesh': mesh, 'material': material}]
    if children: o['children'] = children
    return o

def group(name, pos, children, rot=None, active=None, components=None):
    o = {'name': name}
    if active is not None: o['active'] = active
    o['position'] = pos
    if rot: o['rotation'] = rot
    if components: o['components'] = components
    o['children'] = children
    return o

def single(weight): return {'type': 'SingleCreatProxy', 'RandomWeight': weight}
def bunch(weight, num, radius): return {'type': 'MulGrassCreatProxy', 'RandomWeight': weight, 'RandomNum': num, 'RandomRaius': radius}
def dispersed(weight): return {'type': 'DispersedProxy', 'RandomWeight': weight}
def solid(center, size): return {'type': 'BoxCollider', 'center': center, 'size': size}
def trigger(center, size): return {'type': 'BoxCollider', 'center': center, 'size': size, 'isTrigger': True}

def scenery(name, components, children, layer='Object'):
    return {'name': name, 'layer': layer, 'components': components, 'children': children}

# ---- meshes of the smashable scenery ----
# Smashing pays gold by the size of the object's first mesh (its local bounds), so the body of
# every breakable and knock-away object is a mesh of its own size, modelled on a grid of
# MODEL_UNIT world units and drawn at that scale (a unit primitive would make a crate and an ice
# block pay the same 1 gold). docs/tables.md lists what each one pays.
MODEL_UNIT = 0.4
MESH = 'Meshes/Scenery/'

def write_mesh(name, vertices, normals, indices):
    path = os.path.join(ROOT, MESH + name + '.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    r = lambda v: round(v, 5)
    with open(path, 'w') as f:
        json.dump({'vertices': [r(c) for v in vertices for c in v], 'normals': [r(c) for n in normals for c in n],
                   'indices': indices}, f, separators=(',', ':'))
        f.write('\n')
    return MESH + name

def box_mesh(name, size):
    # size in world units; the mesh is in model units, centred on the origin.
    hx, hy, hz = (c / MODEL_UNIT / 2 for c in size)
    vertices, normals, indices = [], [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]; n[axis] = sign
            u, v = [(1, 2), (2, 0), (0, 1)][axis]
            base = len(vertices)
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]; p[axis] = sign; p[u] = a; p[v] = b
                vertices.append([p[0] * hx, p[1] * hy, p[2] * hz]); normals.append(n)
            quad = [base, base + 1, base + 2, base, base + 2, base + 3]
            indices += quad if sign > 0 else [quad[0], quad[2], quad[1], quad[3], quad[5], quad[4]]
    return write_mesh(name, vertices, normals, indices)

def round_mesh(name, size, rings, profile, segments=24):
    # A solid of revolution about y, size in world units: profile(t) for t in 0..1 from bottom to
    # top gives (radius share, height share, normal y share); the ends are closed by the profile.
    rx, hy, rz = size[0] / MODEL_UNIT / 2, size[1] / MODEL_UNIT / 2, size[2] / MODEL_UNIT / 2
    vertices, normals, indices = [], [], []
    for i in range(rings + 1):
        radius, height, ny = profile(i / rings)
        for j in range(segments + 1):
            a = 2 * math.pi * j / segments
            c, s_ = math.cos(a), math.sin(a)
            vertices.append([radius * rx * c, height * hy, radius * rz * s_])
            nr = math.sqrt(max(0.0, 1 - ny * ny))
            normals.append([nr * c, ny, nr * s_])
    cols = segments + 1
    for i in range(rings):
        for j in range(segments):
            a, b = i * cols + j, (i + 1) * cols + j
            indices += [a, b, a + 1, a + 1, b, b + 1]
    return write_mesh(name, vertices, normals, indices)

def sphere_mesh(name, size):
    def profile(t):
        angle = math.pi * (t - 0.5)
        return math.cos(angle), math.sin(angle), math.sin(angle)
    return round_mesh(name, size, 16, profile)

def cylinder_mesh(name, size):
    # Side and both caps; the rim rings are doubled so the caps shade flat.
    steps = [(0, -1, -1), (1, -1, -1), (1, -1, 0), (1, 1, 0), (1, 1, 1), (0, 1, 1)]
    def profile(t):
        return steps[round(t * (len(steps) - 1))]
    return round_mesh(name, size, len(steps) - 1, profile)

def body_part(name, mesh, material, pos):
    return part(name, mesh, material, pos, [MODEL_UNIT] * 3)

# ---- shared interactive scenery ----
def gold_coin():
    return scenery('GoldCoin', [trigger([0, 0.6, 0], [1.2, 1.2, 1.2]), single(4), {'type': 'GoldObjProxy'}], [
        group('SM_UI_Coin_01', [0, 0.75, 0], [
            part('face', 'cylinder', gold, [0, 0, 0], [0.9, 0.06, 0.9]),
            part('mark', 'cube', goldDark, [0, 0.065, 0], [0.18, 0.02, 0.42]),
        ], rot=[25, 0, 0]),
        {'name': 'Coin', 'active': False, 'position': [0, 0.75, 0], 'components': [
            {'type': 'ParticleSystem', 'duration': 0.6, 'looping': False, 'playOnAwake': True, 'emissionRate': 0,
             'burstCount': 24, 'lifetime': 0.6, 'startSpeed': 4.0, 'startSize': 0.22, 'startColor': '#FFD54AFF',
             'endColor': '#FFF3B000', 'gravity': 0.6, 'spreadAngle': 70, 'maxParticles': 32}]},
        {'name': 'VipCircle', 'position': [0, 0.02, 0], 'components': [
            {'type': 'MeshRenderer', 'mesh': 'cylinder', 'material': goldGlow},
            {'type': 'ParticleSystem', 'duration': 1.0, 'looping': True, 'playOnAwake': True, 'emissionRate': 3,
             'lifetime': 0.9, 'startSpeed': 0.8, 'startSize': 0.12, 'startColor': '#FFE58AFF', 'endColor': '#FFE58A00',
             'gravity': 0, 'spreadAngle': 20, 'maxParticles': 8}],
         'scale': [1.5, 0.01, 1.5]},
    ])

def breakable(name, weight, model, pieceMesh, pieceMats, grid, pieceScale, trig):
    # grid: list of local positions of the fragments (children of "pieces").
    pieces = []
    for i, p in enumerate(grid):
        pieces.append({'name': f'piece_{i}', 'position': p, 'rotation': [0, (i * 37) % 90, 0], 'scale': pieceScale,
                       'components': [
                           {'type': 'MeshRenderer', 'mesh': pieceMesh, 'material': pieceMats[i % len(pieceMats)]},
                           {'type': 'BoxCollider', 'enabled': False},
                           {'type': 'Rigidbody', 'isKinematic': True, 'mass': 1.0}]})
    return scenery(name, [trigger(*trig), single(weight),
                          {'type': 'BrokenProxy', 'OriObj': 'model', 'piecesPartent': 'pieces'}], [
        model,
        {'name': 'pieces', 'active': False, 'children': pieces},
    ])

def cube_grid(half, size):
    h = half
    return [[x, y, z] for y in (h, 3 * h) for x in (-h, h) for z in (-h, h)]

def crate():
    model = group('model', [0, 0.5, 0], [
        body_part('body', box_mesh('Crate', [1, 1, 1]), wood, [0, 0, 0]),
        part('plank_a', 'cube', woodDark, [0, 0.5, 0], [1.02, 0.04, 0.16], rot=[0, 45, 0]),
        part('plank_b', 'cube', woodDark, [0, 0.5, 0], [1.02, 0.04, 0.16], rot=[0, -45, 0]),
        part('band', 'cube', woodDark, [0, 0.0, 0], [1.03, 0.12, 1.03]),
    ])
    return breakable('Crate', 3, model, 'cube', [wood, woodDark], cube_grid(0.25, 0.5), 0.48,
                     ([0, 0.5, 0], [1.1, 1.0, 1.1]))

def knock_away(name, weight, children, height, width, mass=1.0):
    return scenery(name, [
        trigger([0, height / 2, 0], [width + 0.1, height, width + 0.1]),
        solid([0, height / 2 + 0.01, 0], [width, height, width]),
        {'type': 'Rigidbody', 'isKinematic': True, 'mass': mass},
        single(weight), {'type': 'DestorySelfProxy'}], children)

def barrel_obj():
    return knock_away('Barrel', 3, [
        body_part('body', cylinder_mesh('Barrel', [0.8, 1.2, 0.8]), barrel, [0, 0.6, 0]),
        part('band_top', 'cylinder', iron, [0, 0.98, 0], [0.84, 0.04, 0.84]),
        part('band_bottom', 'cylinder', iron, [0, 0.22, 0], [0.84, 0.04, 0.84]),
        part('lid', 'cylinder', woodDark, [0, 1.2, 0], [0.66, 0.01, 0.66]),
    ], 1.2, 0.8)

write('Prefab/share/GoldCoin.json', gold_coin())
write('Prefab/share/Crate.json', crate())
write('Prefab/share/Barrel.json', barrel_obj())

# ---- Scene_1: meadow ----
def tree_round(name='Tree_Round', weight=6, crown=leaf, crownTop=leafLight):
    return scenery(name, [solid([0, 0.9, 0], [1.2, 1.8, 1.2]), single(weight)], [
        part('trunk', 'cylinder', bark, [0, 0.6, 0], [0.3, 0.6, 0.3]),
        part('crown', 'sphere', crown, [0, 1.9, 0], [1.9, 1.7, 1.9]),
        part('crown_top', 'sphere', crownTop, [0.35, 2.55, -0.2], 1.1),
    ])

def tree_cone():
    return scenery('Tree_Cone', [solid([0, 0.9, 0], [1.0, 1.8, 1.0]), single(4)], [
        part('trunk', 'cylinder', bark, [0, 0.4, 0], [0.26, 0.4, 0.26]),
        part('cone_low', 'cone', leafDark, [0, 1.3, 0], [1.7, 1.4, 1.7]),
        part('cone_high', 'cone', leaf, [0, 2.2, 0], [1.2, 1.2, 1.2]),
    ])

def rock(name, weight, big, small):
    return scenery(name, [solid([0, 0.4, 0], [1.4, 0.8, 1.2]), single(weight)], [
        part('stone', 'sphere', big, [0, 0.35, 0], [1.4, 0.8, 1.1], rot=[0, 20, 8]),
        part('pebble', 'sphere', small, [0.7, 0.18, 0.45], [0.55, 0.35, 0.5], rot=[0, -30, 0]),
    ])

def flower(name, petal):
    return part(name, 'cylinder', stem, [0, 0.2, 0], [0.05, 0.2, 0.05], children=[
        part('bloom', 'sphere', petal, [0, 1.1, 0], [5.0, 0.8, 5.0]),
    ])

def flowers():
    return scenery('Flowers', [bunch(3, 5, 3)], [
        group('tuft', [0, 0, 0], [
            flower('flower_a', petalRed),
            group('b', [0.35, 0, 0.2], [flower('flower_b', petalYellow)]),
            group('c', [-0.25, 0, 0.3], [flower('flower_c', petalRed)]),
        ]),
    ])

def pumpkin_obj():
    return knock_away('Pumpkin', 2, [
        body_part('body', sphere_mesh('Pumpkin', [0.9, 0.7, 0.9]), pumpkin, [0, 0.35, 0]),
        part('stalk', 'cylinder', stem, [0, 0.75, 0], [0.08, 0.08, 0.08]),
    ], 0.7, 0.8, mass=0.8)

def copy_named(template, name, pos, rot=None):
    o = json.loads(json.dumps(template))
    o['name'] = name
    o['position'] = pos
    if rot: o['rotation'] = rot
    # keep key order readable: name, layer, position, rotation, components, children
    ordered = {k: o[k] for k in ('name', 'layer', 'position', 'rotation', 'components', 'children') if k in o}
    return ordered

def grove(name, weight, members):
    return {'name': name, 'layer': 'Object', 'components': [dispersed(weight)], 'children': members}

S1 = 'Prefab/share/Scene_1/'
t1, c1, r1 = tree_round(), tree_cone(), rock('Rock_Round', 3, rockGrey, rockGreyDark)
write(S1 + 'Tree_Round.json', t1)
write(S1 + 'Tree_Cone.json', c1)
write(S1 + 'Rock_Round.json', r1)
write(S1 + 'Flowers.json', flowers())
write(S1 + 'Pumpkin.json', pumpkin_obj())
write(S1 + 'Grove.json', grove('Grove', 2, [
    copy_named(t1, 'Tree_Round (1)', [-1.6, 0, 0.9]),
    copy_named(c1, 'Tree_Cone (1)', [1.5, 0, -0.7], [0, 40, 0]),
    copy_named(r1, 'Rock_Round (1)', [0.3, 0, 2.0], [0, 75, 0]),
]))

# ---- Scene_2: autumn desert ----
def cactus_obj():
    return scenery('Cactus', [solid([0, 0.9, 0], [0.8, 1.8, 0.8]), single(5)], [
        part('stem', 'capsule', cactus, [0, 0.9, 0], [0.5, 0.9, 0.5]),
        part('arm_l', 'capsule', cactus, [-0.42, 1.15, 0], [0.26, 0.34, 0.26], children=[]),
        part('arm_r', 'capsule', cactus, [0.4, 1.35, 0], [0.24, 0.3, 0.24]),
        part('bloom', 'sphere', petalRed, [0, 1.86, 0], 0.2),
    ])

def tree_autumn():
    return tree_round('Tree_Autumn', 4, autumn, autumnDeep)

def rock_sand():
    return scenery('Rock_Sand', [solid([0, 0.55, 0], [1.5, 1.1, 1.3]), single(4)], [
        part('base', 'cube', sandDark, [0, 0.3, 0], [1.5, 0.6, 1.2], rot=[0, 12, 0]),
        part('top', 'cube', sand, [0.1, 0.8, -0.05], [1.1, 0.45, 0.9], rot=[0, -18, 4]),
    ])

def dry_bush():
    return scenery('DryBush', [bunch(3, 5, 3)], [
        part('twigs', 'cone', dryBush, [0, 0.25, 0], [0.6, 0.5, 0.6]),
        part('twigs_b', 'cone', sandDark, [0.3, 0.18, 0.15], [0.4, 0.36, 0.4], rot=[0, 0, 12]),
    ])

def vase():
    model = group('model', [0, 0.45, 0], [
        body_part('body', cylinder_mesh('Vase', [0.7, 0.9, 0.7]), clay, [0, 0, 0]),
        part('neck', 'cylinder', clayDark, [0, 0.495, 0], [0.385, 0.0675, 0.385]),
        part('stripe', 'cylinder', sand, [0, 0.135, 0], [0.714, 0.036, 0.714]),
    ])
    grid = [[x, y, z] for y in (0.22, 0.66) for (x, z) in ((-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18), (0.18, 0.18))]
    return breakable('Vase', 3, model, 'cube', [clay, clayDark, sand], grid, 0.36, ([0, 0.5, 0], [0.8, 1.0, 0.8]))

S2 = 'Prefab/share/Scene_2/'
cac, ta, rs = cactus_obj(), tree_autumn(), rock_sand()
write(S2 + 'Cactus.json', cac)
write(S2 + 'Tree_Autumn.json', ta)
write(S2 + 'Rock_Sand.json', rs)
write(S2 + 'DryBush.json', dry_bush())
write(S2 + 'Vase.json', vase())
write(S2 + 'Mesa.json', grove('Mesa', 2, [
    copy_named(rs, 'Rock_Sand (1)', [0, 0, 0], [0, 30, 0]),
    copy_named(cac, 'Cactus (1)', [1.8, 0, 0.8]),
    copy_named(cac, 'Cactus (2)', [-1.4, 0, 1.5], [0, 120, 0]),
]))

# ---- Scene_3: snow and ice ----
def pine_snow():
    return scenery('Pine_Snow', [solid([0, 1.0, 0], [1.2, 2.0, 1.2]), single(6)], [
        part('trunk', 'cylinder', bark, [0, 0.35, 0], [0.26, 0.35, 0.26]),
        part('tier_1', 'cone', pine, [0, 1.05, 0], [1.8, 1.2, 1.8]),
        part('tier_2', 'cone', pine, [0, 1.75, 0], [1.35, 1.05, 1.35]),
        part('tier_3', 'cone', pine, [0, 2.4, 0], [0.9, 0.9, 0.9]),
        part('cap', 'cone', snow, [0, 2.65, 0], [0.5, 0.45, 0.5]),
        part('snow_ring', 'cone', snow, [0, 1.95, 0], [1.0, 0.3, 1.0]),
    ])

def snow_rock():
    return scenery('Snow_Rock', [solid([0, 0.4, 0], [1.4, 0.8, 1.2]), single(4)], [
        part('stone', 'sphere', stoneBlue, [0, 0.35, 0], [1.4, 0.8, 1.1], rot=[0, 15, 6]),
        part('snow_cap', 'sphere', snow, [0, 0.62, 0], [1.1, 0.35, 0.85], rot=[0, 15, 6]),
    ])

def ice_crystal():
    return scenery('Ice_Crystal', [solid([0, 0.8, 0], [1.0, 1.6, 1.0]), single(3)], [
        part('shard_a', 'cube', ice, [0, 0.75, 0], [0.35, 1.5, 0.35], rot=[0, 45, 8]),
        part('shard_b', 'cube', iceDeep, [0.35, 0.45, 0.1], [0.25, 0.9, 0.25], rot=[0, 20, -22]),
        part('shard_c', 'cube', ice, [-0.3, 0.4, -0.15], [0.22, 0.8, 0.22], rot=[12, 60, 18]),
    ])

def snowman():
    return scenery('Snowman', [solid([0, 0.8, 0], [1.0, 1.6, 1.0]), single(1)], [
        part('base', 'sphere', snow, [0, 0.45, 0], 0.95),
        part('chest', 'sphere', snow, [0, 1.1, 0], 0.7),
        part('head', 'sphere', snow, [0, 1.6, 0], 0.48, children=[
            part('nose', 'cone', carrot, [0, 0, 0.6], [0.2, 0.6, 0.2], rot=[90, 0, 0]),
            part('eye_l', 'sphere', coal, [-0.18, 0.15, 0.45], 0.12),
            part('eye_r', 'sphere', coal, [0.18, 0.15, 0.45], 0.12),
        ]),
    ])

def ice_block():
    # The largest breakable: a block of 1.4 x 1.2 x 1.4.
    model = group('model', [0, 0.6, 0], [
        body_part('body', box_mesh('Ice_Block', [1.4, 1.2, 1.4]), ice, [0, 0, 0]),
        part('core', 'cube', iceDeep, [0, 0, 0], [0.98, 0.84, 0.98], rot=[0, 45, 0]),
        part('frost', 'cube', snow, [0, 0.6, 0], [1.43, 0.07, 1.43]),
    ])
    return breakable('Ice_Block', 3, model, 'cube', [ice, iceDeep, snow], cube_grid(0.33, 0.66), 0.64,
                     ([0, 0.6, 0], [1.5, 1.2, 1.5]))

S3 = 'Prefab/share/Scene_3/'
ps, sr = pine_snow(), snow_rock()
write(S3 + 'Pine_Snow.json', ps)
write(S3 + 'Snow_Rock.json', sr)
write(S3 + 'Ice_Crystal.json', ice_crystal())
write(S3 + 'Snowman.json', snowman())
write(S3 + 'Ice_Block.json', ice_block())
write(S3 + 'Pine_Group.json', grove('Pine_Group', 2, [
    copy_named(ps, 'Pine_Snow (1)', [-1.3, 0, -0.8]),
    copy_named(ps, 'Pine_Snow (2)', [1.4, 0, 0.4], [0, 70, 0]),
    copy_named(sr, 'Snow_Rock (1)', [0, 0, 1.9], [0, 140, 0]),
]))

# ---- ground cover ----
def grass_tuft(name, weight, num, radius, mats, height):
    blades = []
    for i, (x, z, tilt) in enumerate(((0, 0, 0), (0.3, 0.12, 16), (-0.26, 0.2, -14), (0.08, -0.3, 12), (-0.2, -0.22, -10))):
        blades.append(part(f'blade_{i}', 'cone', mats[i % 2], [x, height / 2, z], [0.28, height, 0.28],
                           rot=[tilt, i * 40, -tilt / 2]))
    return scenery(name, [bunch(weight, num, radius)], blades)

def stripe():
    stripes = []
    for i in range(5):
        stripes.append(part(f'stripe_{i}', 'cube', stripeA if i % 2 == 0 else stripeB,
                            [0, 0.01, -0.4 + 0.2 * i], [1.0, 0.02, 0.2]))
    return scenery('Stripe', [single(3)], [
        {'name': 'stripes', 'components': [{'type': 'StripeRandomProxy'}], 'children': stripes},
    ])

def pebbles():
    return scenery('Pebbles', [bunch(2, 5, 2)], [
        part('pebble_a', 'sphere', pebble, [0, 0.08, 0], [0.45, 0.16, 0.36], rot=[0, 25, 0]),
        part('pebble_b', 'sphere', rockGreyDark, [0.34, 0.06, 0.18], [0.3, 0.12, 0.26]),
        part('pebble_c', 'sphere', pebble, [-0.25, 0.05, 0.28], [0.22, 0.1, 0.2]),
    ])

G = 'Prefab/groundShare/'
write(G + 'Grass.json', grass_tuft('Grass', 6, 6, 3, [grass, grassLight], 0.5))
write(G + 'Grass_Tall.json', grass_tuft('Grass_Tall', 3, 4, 2, [grassLight, grass], 0.9))
write(G + 'Stripe.json', stripe())
write(G + 'Pebbles.json', pebbles())

# ---- effects ----
write('Prefab/FX/SwordHitYellowCritical.json', {
    'name': 'SwordHitYellowCritical',
    'components': [
        {'type': 'ParticleSystem', 'duration': 0.5, 'looping': False, 'playOnAwake': True, 'emissionRate': 0,
         'burstCount': 30, 'lifetime': 0.5, 'startSpeed': 6.0, 'startSize': 0.3, 'startColor': '#FFE04AFF',
         'endColor': '#FF7A1A00', 'gravity': 0.8, 'spreadAngle': 75, 'maxParticles': 40},
        {'type': 'FxProxy'}],
    'children': [
        {'name': 'flash', 'position': [0, 0.5, 0], 'components': [
            {'type': 'ParticleSystem', 'duration': 0.3, 'looping': False, 'playOnAwake': True, 'emissionRate': 0,
             'burstCount': 6, 'lifetime': 0.3, 'startSpeed': 1.0, 'startSize': 1.2, 'startColor': '#FFF6C8FF',
             'endColor': '#FFD04A00', 'gravity': 0, 'spreadAngle': 180, 'maxParticles': 8}]},
    ],
})
print('ok')
