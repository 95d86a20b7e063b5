# Writes the scene start layouts (content/Scene/Scene_k) and grounds (content/Ground) from the
# scenery templates; rerun after changing a template. python3 tools/gen_scene_layouts.py
import json, os, copy
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
PALETTE = {
    'Scene_1': {'Tile A': '#7DAE55FF', 'Tile B': '#74A54DFF', 'Gap': '#55803AFF'},
    'Scene_2': {'Tile A': '#E9CF98FF', 'Tile B': '#E1C58BFF', 'Gap': '#BF9A5EFF'},
    'Scene_3': {'Tile A': '#DCE7F0FF', 'Tile B': '#D1DEE9FF', 'Gap': '#9DB3C6FF'},
}
COLUMNS = range(-4, 5)
ROWS = range(-3, 6)
ROW_PITCH = 8.0 * 0.866025
TILE_RADIUS = 3.85

def r(v): return round(v, 4)

def ground(scene):
    os.makedirs(f'{ROOT}/Ground/Materials', exist_ok=True)
    for key, colour in PALETTE[scene].items():
        with open(f'{ROOT}/Ground/Materials/{scene} {key}.json', 'w') as f:
            f.write(json.dumps({'color': colour}) + '\n')
    tiles = []
    for c in COLUMNS:
        for row in ROWS:
            z = (row + (0.5 if c % 2 else 0.0)) * ROW_PITCH
            tiles.append({
                'name': f'tile_{c}_{row}', 'layer': 'Ground',
                'position': [r(c * 6.0), -0.06, r(z)],
                'scale': [TILE_RADIUS, 0.1, TILE_RADIUS],
                'components': [{'type': 'MeshRenderer', 'mesh': 'hexagon',
                                'material': f'Ground/Materials/{scene} Tile {"B" if c % 2 else "A"}'}],
            })
    doc = {
        'name': f'Ground_{scene}', 'layer': 'Ground',
        'components': [
            {'type': 'BoxCollider', 'center': [0, -0.52, 0], 'size': [120, 1, 120]},
            {'type': 'Rigidbody', 'isKinematic': True, 'useGravity': False},
            {'type': 'GroundLatticeProxy', 'tiles': 'tiles'},
        ],
        'children': [
            {'name': 'base', 'layer': 'Ground', 'position': [0, -0.04, 0], 'scale': [120, 1, 120],
             'components': [{'type': 'MeshRenderer', 'mesh': 'plane', 'material': f'Ground/Materials/{scene} Gap'}]},
            {'name': 'tiles', 'layer': 'Ground', 'children': tiles},
        ],
    }
    return doc

REF_FIELDS = {'BrokenProxy': ['OriObj', 'piecesPartent']}

def find_template(scene, name):
    for folder in (f'Prefab/share/{scene}', 'Prefab/share', 'Prefab/groundShare'):
        path = f'{ROOT}/{folder}/{name}.json'
        if os.path.exists(path):
            return json.load(open(path))
    raise SystemExit(f'no template {name} for {scene}')

LAYOUTS = {
    'Scene_1': [
        ('Tree_Round', -9, 6, 0), ('Tree_Round', 11, -3, 40), ('Tree_Round', -13, -10, 100),
        ('Tree_Cone', 8, 9, 20), ('Tree_Cone', -6, 14, 70), ('Tree_Cone', 14, -13, 10),
        ('Rock_Round', 6, -12, 30), ('Rock_Round', -10, -2, 120), ('Pumpkin', 5.5, 2, 15),
        ('Flowers', -5.5, -8, 0), ('Flowers', 9, 4, 60), ('Grass', -5, 3, 0), ('Grass', 6, -6, 90),
        ('Grass', -8, 10, 45), ('Crate', -6, -14, 20), ('Barrel', 7.5, 12.5, 0),
        ('GoldCoin', -3.5, 10, 0), ('GoldCoin', 0, 13, 0), ('GoldCoin', 3.5, 10, 0),
    ],
    'Scene_2': [
        ('Cactus', -8, 5, 0), ('Cactus', 10, -4, 30), ('Cactus', -12, -11, 60),
        ('Rock_Sand', 7, 9, 20), ('Rock_Sand', -9, -3, 80), ('Tree_Autumn', 12, 6, 0),
        ('Tree_Autumn', -7, 13, 50), ('DryBush', 6, -11, 0), ('DryBush', -5, -7, 0),
        ('Vase', -6, 2, 0), ('Vase', 8.5, 1, 15), ('Pebbles', 5, 4, 0), ('Pebbles', -10, 9, 0),
        ('Barrel', -6, -14, 0), ('Stripe', 9, -9, 0),
        ('GoldCoin', -3.5, 10, 0), ('GoldCoin', 0, 13, 0), ('GoldCoin', 3.5, 10, 0),
    ],
    'Scene_3': [
        ('Pine_Snow', -9, 6, 0), ('Pine_Snow', 11, -2, 25), ('Pine_Snow', -7, 14, 50),
        ('Snow_Rock', 7, 9, 20), ('Snow_Rock', -11, -6, 140), ('Ice_Crystal', 6, -10, 0),
        ('Ice_Crystal', -5, -12, 35), ('Snowman', 8.5, 3, 200), ('Ice_Block', -6, 1, 10),
        ('Ice_Block', 12, -12, 40), ('Pebbles', 5, -4, 0), ('Pebbles', -10, 10, 0),
        ('Crate', 7.5, 13, 15),
        ('GoldCoin', -3.5, 10, 0), ('GoldCoin', 0, 13, 0), ('GoldCoin', 3.5, 10, 0),
    ],
}

def layout(scene):
    children = []
    counts = {}
    for name, x, z, yaw in LAYOUTS[scene]:
        counts[name] = counts.get(name, 0) + 1
        child = copy.deepcopy(find_template(scene, name))
        child_name = f'{name} ({counts[name]})'
        placed = {'name': child_name, 'layer': child.pop('layer', 'Object'), 'position': [x, 0, z]}
        if yaw:
            placed['rotation'] = [0, yaw, 0]
        child.pop('name')
        placed.update(child)
        child = placed
        for component in child.get('components', []):
            for field in REF_FIELDS.get(component['type'], []):
                if field in component:
                    component[field] = f'{child_name}/{component[field]}'
        children.append(child)
    stand_in = {'name': 'ground', 'layer': 'Ground', 'position': [0, -0.04, -5], 'scale': [48, 1, 48],
                'components': [{'type': 'MeshRenderer', 'mesh': 'plane', 'material': f'Ground/Materials/{scene} Gap'}]}
    children.insert(len(children) // 2, stand_in)
    return {'name': scene, 'components': [{'type': 'DispersedProxy'}], 'children': children}

def compact_dump(doc, indent=0):
    # Anything short enough goes on one line; the rest nests with two-space indents.
    flat = json.dumps(doc, separators=(', ', ': '))
    pad = '  ' * indent
    if len(flat) + len(pad) <= 110 or not isinstance(doc, (dict, list)):
        return flat
    inner = '  ' * (indent + 1)
    if isinstance(doc, dict):
        items = [f'{inner}{json.dumps(k)}: {compact_dump(v, indent + 1)}' for k, v in doc.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    items = [inner + compact_dump(v, indent + 1) for v in doc]
    return '[\n' + ',\n'.join(items) + '\n' + pad + ']'

for scene in PALETTE:
    os.makedirs(f'{ROOT}/Ground', exist_ok=True)
    with open(f'{ROOT}/Ground/{scene}.json', 'w') as f:
        f.write(compact_dump(ground(scene)) + '\n')
    with open(f'{ROOT}/Scene/{scene}.json', 'w') as f:
        f.write(compact_dump(layout(scene)) + '\n')
print('ok')
