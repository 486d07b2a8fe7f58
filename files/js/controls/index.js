// Every control kind the renderer draws, by the kind name the server sends.

import containers from './containers.js';
import displays from './displays.js';
import inputs from './inputs.js';
import field from './field.js';
import grid from './grid.js';
import menus from './menus.js';
import tree from './tree.js';
import frame from './frame.js';
import camera from './camera.js';

export const kinds = { ...containers, ...displays, ...inputs, ...field, ...grid, ...menus, ...tree, ...frame, ...camera };
